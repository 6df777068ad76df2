/*
 * Loads the Markdown help pages, orders them by topic and answers lookups by topic, file name or
 * words. Each page is kept both as written, for its title, and as rendered plain text, for
 * searching. The contents and the search results are not stored: they are built as Markdown on
 * each call, with links that name a page by its file alone. Page pointers handed out point into
 * the pages_ vector and last only as long as the HelpPages they came from.
 */
#include "ui/HelpPages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <cctype>

// The pages live in the library's archive, whose resources are not registered by themselves.
static void registerHelpResources() {
    // The macro cannot be used inside a namespace, hence a function at global scope.
    Q_INIT_RESOURCE(tarn_help);
}

namespace tarn {

namespace {

QString titleOf(const QString& markdown, const QString& fallback) {
    static const QRegularExpression heading(QStringLiteral("^#\\s+(.+)$"),
                                            QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = heading.match(markdown);
    // Backslashes that escape characters in the heading are dropped, so "# Lists \[all\]" gives
    // "Lists [all]". A page without such a heading goes by its file name.
    return match.hasMatch() ? match.captured(1).trimmed().remove(QLatin1Char('\\')) : fallback;
}

int topicOf(const QString& file) {
    static const QRegularExpression number(QStringLiteral("^(\\d+)-"));
    const QRegularExpressionMatch match = number.match(file);
    // "104-edit-list-item.md" gives 104; a name without leading digits and a hyphen gives 0, the
    // mark of a page with no topic.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString linkLine(const HelpPages::Page& page) {
    QString title = page.title;
    // An unescaped bracket in the title could end the link text early.
    title.replace(QLatin1Char('['), QStringLiteral("\\["))
        .replace(QLatin1Char(']'), QStringLiteral("\\]"));
    return QStringLiteral("- [%1](%2)\n").arg(title, page.file);
}

} // namespace

HelpPages HelpPages::fromFolder(const QString& folder) {
    HelpPages help;
    const QDir dir(folder);
    for (const QString& file : dir.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name)) {
        QFile in(dir.filePath(file));
        if (!in.open(QIODevice::ReadOnly)) {
            // A file that cannot be opened is left out, and the other pages still load.
            continue;
        }
        Page page;
        page.file = file;
        page.topic = topicOf(file);
        page.text = QString::fromUtf8(in.readAll());
        page.title = titleOf(page.text, file);
        // Rendering drops the markup and link targets, so a search matches only words the reader
        // can see.
        QTextDocument shown;
        shown.setMarkdown(page.text);
        page.plain = shown.toPlainText();
        help.pages_.push_back(std::move(page));
    }
    // Topics 0, 104 and 7 come out as 7, 104, 0, since 0 is compared as the largest unsigned
    // value. The sort is stable, so pages with equal topics keep the name order of the folder
    // listing.
    std::stable_sort(help.pages_.begin(), help.pages_.end(), [](const Page& a, const Page& b) {
        // Pages of no topic after the numbered ones.
        const unsigned ta = a.topic == 0 ? ~0u : static_cast<unsigned>(a.topic);
        const unsigned tb = b.topic == 0 ? ~0u : static_cast<unsigned>(b.topic);
        return ta < tb;
    });
    return help;
}

const HelpPages& HelpPages::compiled() {
    // Built on the first call and kept until the program ends, so pointers to these pages stay
    // valid. The resources must be registered before the folder is read, or the listing would be
    // empty.
    static const HelpPages help = [] {
        registerHelpResources();
        return fromFolder(QStringLiteral(":/help"));
    }();
    return help;
}

const HelpPages::Page* HelpPages::pageOfTopic(int topic) const {
    const auto found = std::find_if(pages_.begin(), pages_.end(),
                                    [topic](const Page& p) { return p.topic == topic; });
    // Topic 0 is refused because it would otherwise find the first page that has no topic.
    return topic != 0 && found != pages_.end() ? &*found : nullptr;
}

const HelpPages::Page* HelpPages::pageOfFile(const QString& file) const {
    const auto found = std::find_if(pages_.begin(), pages_.end(),
                                    [&file](const Page& p) { return p.file == file; });
    return found != pages_.end() ? &*found : nullptr;
}

QUrl HelpPages::urlOf(const Page& page) {
    return QUrl(QStringLiteral("qrc:/help/") + page.file);
}

QString HelpPages::contentsMarkdown() const {
    QString text = QStringLiteral("# %1\n\n").arg(QLatin1String(kContentsTitle));
    text += QStringLiteral("The editor's own help. Press F1 anywhere in the editor for the page "
                           "of the tab or dialog in front; search above for a word.\n\n");
    for (const Page& page : pages_) {
        text += linkLine(page);
    }
    return text;
}

std::vector<const HelpPages::Page*> HelpPages::search(const QString& query) const {
    const QStringList words =
        query.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    std::vector<const Page*> found;
    if (words.isEmpty()) {
        return found;
    }
    for (const Page& page : pages_) {
        // Words match as parts of longer ones and in any order: "tab" also finds "table".
        const bool all = std::all_of(words.begin(), words.end(), [&page](const QString& w) {
            return page.plain.contains(w, Qt::CaseInsensitive);
        });
        if (all) {
            found.push_back(&page);
        }
    }
    return found;
}

QString HelpPages::searchMarkdown(const QString& query) const {
    const std::vector<const Page*> found = search(query);
    // The words as typed, not as Markdown: every punctuation character escaped.
    QString shown;
    // "C++ (x)" becomes "C\+\+ \(x\)". simplified() folds line breaks and runs of blanks into
    // single spaces, which keeps the heading on one line. The test for 128 keeps other characters
    // away from ispunct, which takes only values of an unsigned char.
    for (const QChar c : query.simplified()) {
        if (c.unicode() < 128 && std::ispunct(static_cast<unsigned char>(c.unicode()))) {
            shown += QLatin1Char('\\');
        }
        shown += c;
    }
    QString text = QStringLiteral("# Search: %1\n\n").arg(shown);
    // A blank query ends here too, since search() finds nothing for it.
    if (found.empty()) {
        text += QStringLiteral("No page holds every word searched for.\n\n"
                               "[Contents](%1)\n")
                    .arg(QLatin1String(kContentsFile));
        return text;
    }
    text += QStringLiteral("%1 pages hold every word:\n\n").arg(found.size());
    for (const Page* page : found) {
        text += linkLine(*page);
    }
    return text;
}

QStringList HelpPages::linksOf(const QString& markdown) {
    // "[Lists](104-edit-list-item.md)" yields "104-edit-list-item.md". A target followed by a
    // quoted title is not matched, because the closing parenthesis must come directly after it.
    static const QRegularExpression link(QStringLiteral("\\]\\(([^)\\s]+)\\)"));
    QStringList targets;
    for (const QRegularExpressionMatch& match : link.globalMatch(markdown)) {
        targets << match.captured(1);
    }
    return targets;
}

} // namespace tarn
