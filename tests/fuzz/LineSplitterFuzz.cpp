// The socket's line splitter fed the input in pieces whose sizes come from the
// input itself: the lines taken are the bytes fed, cut after each LF; none
// holds more than the bound; once a line grows past it nothing more comes out.
#include "FuzzSupport.h"
#include "platform/LineSplitter.h"
#include "platform/SocketTransport.h" // MaxLineLength

#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelnor;
    if (size == 0)
        return 0;
    // The first byte sets the piece size; a repeated short input makes long lines.
    const std::size_t piece = data[0] == 0 ? 1 : data[0];
    const std::string body = fuzz::Text(data + 1, size - 1);
    const std::size_t repeats =
        body.empty() ? 0 : 1 + (data[0] & 0x0F) * (MaxLineLength / 16 / body.size() + 1);

    LineSplitter splitter;
    std::string fed, taken;
    for (std::size_t r = 0; r < repeats && !splitter.TooLong(); ++r) {
        for (std::size_t at = 0; at < body.size() && !splitter.TooLong(); at += piece) {
            const std::string bytes = body.substr(at, piece);
            splitter.Feed(bytes);
            fed += bytes;
            while (const std::optional<std::string> line = splitter.TakeLine()) {
                fuzz::Require(!line->empty() && line->back() == '\n', "a line ends with its LF");
                fuzz::Require(line->find('\n') == line->size() - 1, "a line holds one LF");
                fuzz::Require(line->size() - 1 <= MaxLineLength, "a line keeps within the bound");
                taken += *line;
            }
        }
    }
    if (splitter.TooLong()) {
        fuzz::Require(!splitter.TakeLine().has_value(), "nothing comes out after a line too long");
        fuzz::Require(fed.compare(0, taken.size(), taken) == 0,
                      "the lines before the long one are the bytes fed");
        return 0;
    }
    const std::size_t lastLf = fed.rfind('\n');
    fuzz::Require(taken == (lastLf == std::string::npos ? std::string() : fed.substr(0, lastLf + 1)),
                  "the lines taken are the bytes fed up to the last LF");
    return 0;
}
