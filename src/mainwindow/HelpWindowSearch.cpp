// The help window's word search: the pages of the contents whose text holds
// every word asked for, in reading order. The manual is a few dozen pages, so
// reading them on demand needs no index of its own (and none in the
// collection's read-only folder).
#include "mainwindow/HelpWindow.h"

#include <QHelpContentItem>
#include <QHelpEngine>
#include <QLineEdit>
#include <QListWidget>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTextDocumentFragment>

#include <algorithm>

namespace pelnor {

namespace {

void CollectPages(QHelpContentItem* item, QList<QHelpContentItem*>& pages) {
    if (item == nullptr)
        return;
    if (item->url().isValid())
        pages << item;
    for (int k = 0; k < item->childCount(); ++k)
        CollectPages(item->child(k), pages);
}

} // namespace

void HelpWindow::Search() {
    searchResults_->clear();
    const QStringList words = searchText_->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!engine_ || !contentsReady_ || words.isEmpty())
        return;
    QHelpContentModel* model = engine_->contentModel();
    QList<QHelpContentItem*> pages;
    for (int row = 0; row < model->rowCount(); ++row)
        CollectPages(model->contentItemAt(model->index(row, 0)), pages);
    QList<QUrl> seen;
    for (QHelpContentItem* page : pages) {
        QUrl url = page->url();
        url.setFragment(QString());
        if (seen.contains(url))
            continue;
        seen << url;
        const QByteArray bytes = engine_->fileData(url);
        QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
        const QString html = decoder.isValid() ? QString(decoder.decode(bytes)) : QString::fromUtf8(bytes);
        const QString text = QTextDocumentFragment::fromHtml(html).toPlainText();
        const bool all = std::all_of(words.begin(), words.end(), [&](const QString& word) {
            return text.contains(word, Qt::CaseInsensitive);
        });
        if (!all)
            continue;
        auto* item = new QListWidgetItem(page->title(), searchResults_);
        item->setData(Qt::UserRole, url);
    }
    if (searchResults_->count() > 0)
        searchResults_->setCurrentRow(0);
    else
        new QListWidgetItem(QStringLiteral("No page holds all of these words."), searchResults_);
}

} // namespace pelnor
