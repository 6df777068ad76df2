/*
 * Shows the help pages in a window with history buttons and a search field. Topics, contents and
 * searches are all turned into qrc:/help/ URLs and go through open(), so they share the browser's
 * history. The browser asks loadResource() for each URL: the contents and search pages are
 * generated there, while other names go to QTextBrowser. The window title and the history buttons
 * then follow the browser's signals, so a clicked link updates them as well.
 */
#include "ui/HelpWindow.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "ui/CodePageFilter.h"
#include "ui/HelpPages.h"

namespace tarn {

namespace {

QUrl generatedUrl(const char* file) {
    return QUrl(QStringLiteral("qrc:/help/") + QLatin1String(file));
}

QToolButton* toolButton(const QString& text, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

HelpBrowser::HelpBrowser(const HelpPages& pages, QWidget* parent)
    : QTextBrowser(parent), pages_(pages) {
    setOpenExternalLinks(true);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QString file = name.fileName();
    // Links in the pages may be bare file names, so relative URLs count as help pages too. A web
    // address that happens to end in "contents.md" is left to the base class.
    if (name.scheme() == QLatin1String("qrc") || name.isRelative()) {
        if (file == QLatin1String(HelpPages::kContentsFile)) {
            return pages_.contentsMarkdown();
        }
        if (file == QLatin1String(HelpPages::kSearchFile)) {
            // The query travels in the URL itself, so going back to a search page can generate its
            // results again.
            return pages_.searchMarkdown(
                QUrlQuery(name).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded));
        }
    }
    return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(const HelpPages& pages, QWidget* parent)
    : QWidget(parent, Qt::Window), pages_(pages) {
    setWindowTitle(QString::fromLatin1(kTitle));
    setObjectName(QStringLiteral("HelpWindow"));
    browser_ = new HelpBrowser(pages, this);
    back_ = toolButton(QStringLiteral("Back"), this);
    forward_ = toolButton(QStringLiteral("Forward"), this);
    contents_ = toolButton(QStringLiteral("Contents"), this);
    search_ = new QLineEdit(this);
    search_->setProperty(CodePageFilter::kTakesAnyText, true);
    search_->setPlaceholderText(QStringLiteral("Search all pages"));
    search_->setClearButtonEnabled(true);
    // There is no history yet; the browser's availability signals switch these buttons on and off
    // from here.
    back_->setEnabled(false);
    forward_->setEnabled(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addWidget(contents_);
    bar->addWidget(search_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);

    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(contents_, &QToolButton::clicked, this, &HelpWindow::showContents);
    connect(search_, &QLineEdit::returnPressed, this, [this] { search(search_->text()); });
    // The title names the page, as the desktop's window list shows it.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        // Any file that is neither a known page nor the search page is titled as the contents.
        const QString file = url.fileName();
        const HelpPages::Page* page = pages_.pageOfFile(file);
        const QString shown = page ? page->title
                              : file == QLatin1String(HelpPages::kSearchFile)
                                  ? QStringLiteral("Search")
                                  : QString::fromLatin1(HelpPages::kContentsTitle);
        setWindowTitle(QString::fromLatin1(kTitle) + QStringLiteral(" - ") + shown);
    });
}

void HelpWindow::open(const QUrl& url) {
    // The type is given outright, so the browser does not have to work it out from the URL's
    // extension.
    browser_->setSource(url, QTextDocument::MarkdownResource);
    // The window may be hidden, behind others or inactive when help is asked for, and each of the
    // three calls deals with one of these.
    show();
    raise();
    activateWindow();
}

void HelpWindow::showTopic(int topic) {
    if (const HelpPages::Page* page = pages_.pageOfTopic(topic)) {
        open(HelpPages::urlOf(*page));
    } else {
        // A topic without a page, 0 included, still opens something useful.
        showContents();
    }
}

void HelpWindow::showContents() {
    open(generatedUrl(HelpPages::kContentsFile));
}

void HelpWindow::search(const QString& words) {
    if (words.trimmed().isEmpty()) {
        // A blank search leaves the current page and the window as they are.
        return;
    }
    QUrl url = generatedUrl(HelpPages::kSearchFile);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("q"), words.trimmed());
    url.setQuery(query);
    // Callers other than the field can start a search, so the field is brought in line. setText()
    // does not emit returnPressed, so this does not start another search.
    search_->setText(words.trimmed());
    open(url);
}

QString HelpWindow::currentFile() const {
    // Gives the file name without the query: "search.md" for any search, and an empty string
    // before the first page is opened.
    return browser_->source().fileName();
}

} // namespace tarn
