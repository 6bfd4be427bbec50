#pragma once
// The main window's menu items, reached by their control names. The toolbar
// buttons that mirror them are drawn through ConnectionView (ChangeToolbarButton,
// SetToolbarConnected); the Account menu's own entries through AccountMenus.

#include <string>

namespace pelnor {

// Control names of the items the command state enables and disables.
namespace MenuItem {
inline const std::string Connect = "mnuConnect";
inline const std::string Disconnect = "mnuDisconnect";
inline const std::string RetrieveEnvelopes = "mnuRetrieveEnvelopes";
inline const std::string RetrieveSizes = "mnuRetrieveSizes";
inline const std::string RetrieveHeaders = "mnuRetrieveHeaders";
inline const std::string Header = "mnuHeader";
inline const std::string PartOfMessage = "mnuPartOfMessage";
inline const std::string Message = "mnuMessage";
inline const std::string SelectAllMessages = "mnuSelectAllMessages";
inline const std::string SaveMessages = "mnuSaveMessages"; // submenu
inline const std::string SaveSelectedMessages = "mnuSaveSelectedMessages";
inline const std::string SaveAllMessages = "mnuSaveAllMessages";
inline const std::string ApplyKillRules = "mnuApplyKillRules";
inline const std::string Delete = "mnuDelete"; // submenu
inline const std::string DeleteSelectedMessages = "mnuDeleteSelectedMessages";
inline const std::string DeleteAllMessages = "mnuDeleteAllMessages";
inline const std::string Undelete = "mnuUndelete"; // submenu
inline const std::string UndeleteSelectedMessages = "mnuUndeleteSelectedMessages";
inline const std::string UndeleteAllMessages = "mnuUndeleteAllMessages";
inline const std::string Copy = "mnuCopy"; // submenu
inline const std::string CopyMessageDetails = "mnuCopyMessageDetails";
inline const std::string CopyAllDetails = "mnuCopyAllDetails";
inline const std::string Fields = "mnuFields"; // submenu
inline const std::string CopyTo = "mnuCopyTo";
inline const std::string CopyEnvTo = "mnuCopyEnvTo";
inline const std::string CopyFrom = "mnuCopyFrom";
inline const std::string CopyEnvFrom = "mnuCopyEnvFrom";
inline const std::string CopySubject = "mnuCopySubject";
inline const std::string CopySize = "mnuCopySize";
inline const std::string Always = "mnuAlways";
} // namespace MenuItem

class MenuView {
public:
    virtual ~MenuView() = default;
    // A disabled item cannot be chosen nor its shortcut used; a disabled submenu
    // hides all its items.
    virtual void SetMenuEnabled(const std::string& name, bool enabled) = 0;
    virtual void SetMenuChecked(const std::string& name, bool checked) = 0;
    virtual void SetMenuVisible(const std::string& name, bool visible) = 0;
};

} // namespace pelnor
