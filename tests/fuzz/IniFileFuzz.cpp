// pelnor.ini as found on disk: reading any bytes either ends the program
// through the fatal report or leaves settings that, written and read again,
// give the same file: what the program writes it reads back unchanged.
#include "config/IniFile.h"
#include "fuzz/FuzzSupport.h"

#include <memory>
#include <optional>

namespace {

using namespace pelnor;

class TabsOfAccounts : public IniFileTabs {
public:
    explicit TabsOfAccounts(const AccountTable& accounts) : accounts_(accounts) {}
    std::vector<std::string> TabCaptions() override {
        std::vector<std::string> captions;
        for (const AccountSettings& account : accounts_)
            if (account.InUse())
                captions.push_back(account.Name);
        return captions;
    }
    void SetDynamicMenus() override {}

private:
    const AccountTable& accounts_;
};

// One run's settings, read from path; nothing when the reader ended the program.
struct Settings {
    std::unique_ptr<AccountTable> Accounts = std::make_unique<AccountTable>();
    GlobalOptions Options;
    KillRules Kill;
    DetachedWindowFrame Window;
    fuzz::EndingFatalReporter Fatal;
    TabsOfAccounts Tabs{*Accounts};
    IniFileContext Ini;

    explicit Settings(const std::string& path) : Ini{path, *Accounts, Options, Kill, Window, Fatal, Tabs} {}
};

std::optional<std::string> ReadAndWrite(const std::string& path) {
    Settings settings(path);
    try {
        ReadIniFile(settings.Ini);
    } catch (const fuzz::ProgramEnded&) {
        return std::nullopt;
    }
    return IniFileText(settings.Ini);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::ScratchFile("pelnor.ini");
    fuzz::WriteFile(path, fuzz::Text(data, size));
    const std::optional<std::string> written = ReadAndWrite(path);
    if (!written)
        return 0;
    fuzz::WriteFile(path, *written);
    const std::optional<std::string> again = ReadAndWrite(path);
    fuzz::Require(again.has_value(), "a file the program wrote reads without a fatal report");
    fuzz::Require(*again == *written, "a file read, written and read again gives the same settings");
    return 0;
}
