#pragma once
// The help window's page view: qthelp:// pages and their pictures come out of
// the help collection; links to other sites go to the desktop's browser.

#include <QTextBrowser>

class QHelpEngineCore;

namespace pelnor {

class HelpBrowser final : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    // The collection the pages come from; nullptr while there is none.
    void SetEngine(QHelpEngineCore* engine) { engine_ = engine; }
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void FollowLink(const QUrl& link);

    QHelpEngineCore* engine_ = nullptr;
};

} // namespace pelnor
