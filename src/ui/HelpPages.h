#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>

namespace tarn {

// The editor's own help: Markdown pages compiled in as resources under ":/help". A page whose
// file name starts with a number ("104-edit-list-item.md") is the page of that help topic;
// others are reached through links and the contents.
class HelpPages {
public:
    struct Page {
        QString file;  // the file name, e.g. "104-edit-list-item.md"
        int topic = 0; // 0 for a page of no topic
        QString title; // its first heading
        QString text;  // the Markdown as written
        QString plain; // the text as shown, which the search looks through
    };

    // The pages compiled into the program, in the order of their topics.
    static const HelpPages& compiled();
    // Pages read from a folder, for tests of a folder of the sources.
    static HelpPages fromFolder(const QString& folder);

    const std::vector<Page>& pages() const { return pages_; }
    const Page* pageOfTopic(int topic) const;
    const Page* pageOfFile(const QString& file) const;
    // Where a page is shown from: "qrc:/help/FILE".
    static QUrl urlOf(const Page& page);

    // The contents: every page with a topic, by topic, then the others.
    QString contentsMarkdown() const;
    // Pages that hold every word of `query` (case ignored), as a page of links.
    QString searchMarkdown(const QString& query) const;
    std::vector<const Page*> search(const QString& query) const;

    // The link targets of a page's Markdown ("[text](target)"), as written.
    static QStringList linksOf(const QString& markdown);

    static constexpr const char* kContentsTitle = "Contents";
    // The generated pages, beside the written ones: the contents, and the search results
    // ("search.md?q=WORDS").
    static constexpr const char* kContentsFile = "contents.md";
    static constexpr const char* kSearchFile = "search.md";

private:
    std::vector<Page> pages_;
};

} // namespace tarn
