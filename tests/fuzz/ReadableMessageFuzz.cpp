// The readable view over any bytes a server may send, read as each kind of
// display: it never fails, always gives valid UTF-8, and stays in proportion
// to the text given; HTML as text likewise.
#include "fuzz/FuzzSupport.h"
#include "mailtext/BytesAsText.h"
#include "mailtext/HtmlAsText.h"
#include "mailtext/ReadableMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelnor;
    const std::string bytes = fuzz::Text(data, size);
    // Decoding shrinks base64 and quoted-printable; a charset may take up to four
    // bytes for one; the part list and link addresses add a line per part or link.
    const std::size_t bound = 16 * bytes.size() + 1024;
    for (const TextAtHand atHand :
         {TextAtHand::WholeMessage, TextAtHand::CutMessage, TextAtHand::BodyLines}) {
        const std::string view = ReadableMessage(bytes, atHand);
        fuzz::Require(IsValidUtf8(view), "the readable view is valid UTF-8");
        fuzz::Require(view.size() <= bound, "the readable view stays in proportion to the text");
    }
    const std::string text = HtmlAsText(BytesAsUtf8(bytes));
    fuzz::Require(IsValidUtf8(text), "HTML as text is valid UTF-8");
    fuzz::Require(text.size() <= bound, "HTML as text stays in proportion to the HTML");
    return 0;
}
