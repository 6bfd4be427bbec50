/*
 * A page view that handles link clicks itself: qthelp links load in place through the help engine,
 * and any other link goes to the desktop's handler.
 */
#include "mainwindow/HelpBrowser.h"

#include <QDesktopServices>
#include <QHelpEngineCore>

namespace pelnor {

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("txtHelpPage"));
    setAccessibleName(QStringLiteral("Help page"));
    // Links are not followed by the browser itself, so every click reaches FollowLink.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::FollowLink);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (engine_ && name.scheme() == QLatin1String("qthelp"))
        return engine_->fileData(name);
    return QTextBrowser::loadResource(type, name);
}

void HelpBrowser::FollowLink(const QUrl& link) {
    if (link.scheme() == QLatin1String("qthelp"))
        setSource(link);
    else
        QDesktopServices::openUrl(link);
}

} // namespace pelnor
