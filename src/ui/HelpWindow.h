#pragma once

#include <QTextBrowser>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace tarn {

class HelpPages;

// The browser of the help window: the written pages from the resources, the contents and the
// search results made from them.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(const HelpPages& pages, QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    const HelpPages& pages_;
};

// The editor's help window: one page at a time with Back, Forward, Contents and a search field
// over every page. One per editor; the user-interface service opens it at a topic.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Tarnwick configuration help";

    explicit HelpWindow(const HelpPages& pages, QWidget* parent = nullptr);

    // Shows the page of the topic (the contents when there is none) and brings the window up.
    void showTopic(int topic);
    void showContents();
    void search(const QString& words);

    // Room for a page of text and its tables.
    QSize sizeHint() const override { return {720, 640}; }

    QTextBrowser* browser() const { return browser_; }
    QLineEdit* searchField() const { return search_; }
    QToolButton* backButton() const { return back_; }
    QToolButton* forwardButton() const { return forward_; }
    // The file name of the page shown ("104-edit-list-item.md", "contents.md").
    QString currentFile() const;

private:
    void open(const QUrl& url);

    const HelpPages& pages_;
    HelpBrowser* browser_;
    QLineEdit* search_;
    QToolButton* back_;
    QToolButton* forward_;
    QToolButton* contents_;
};

} // namespace tarn
