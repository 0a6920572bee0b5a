#pragma once
#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include "WebView.h"

class QNetworkAccessManager;

class QTextBrowser;

namespace pf {

// A web view that never starts a browser: it fetches each page over the network
// access manager and shows its text (simple HTML is rendered, scripts are not run),
// keeps the history, and records what it was asked to load and to evaluate. Links in
// the shown text can be followed, as a user would. A load fails on a transport error
// or after the load time-out; any HTTP answer counts as loaded. Its start is told when
// the site first answers (or the transfer ends), so a site that never answers shows a
// load that never started.
class RecordingWebView : public WebView {
    Q_OBJECT
public:
    explicit RecordingWebView(QWidget* parent = nullptr);
    ~RecordingWebView() override;

    // The manager every RecordingWebView fetches with (not owned); null: one of its own.
    static void setNetworkAccessManager(QNetworkAccessManager* manager);

    void loadRequest(const QUrl& url) override;
    QUrl url() const override { return current_; }
    bool isLoading() const override { return reply_ != nullptr; }
    bool canGoBack() const override { return index_ > 0; }
    void goBack() override;
    // Records the script; `done` gets an invalid result (no script engine here).
    void evaluateJavaScript(const QString& script, ScriptCallback done = {}) override;

    // A user's tap on a link of the shown page (relative addresses resolve against it).
    void followLink(const QUrl& url);

    // What the view did, oldest first.
    QList<QUrl> requestedUrls() const { return requested_; }
    QStringList evaluatedScripts() const { return scripts_; }
    QList<QUrl> history() const { return history_; }
    // The text of the page shown now.
    QString pageText() const;

protected:
    void layoutSubviews() override;
    void stopLoading() override;

private:
    enum class Step { Forward, Back };
    void navigate(const QUrl& url, WebNavigationType type, Step step);
    void start(const QUrl& url);
    void cancel();
    void tellStarted();
    void finished(QNetworkReply* reply);

    QTextBrowser* content_;
    QPointer<QNetworkReply> reply_;
    QUrl current_;
    QList<QUrl> history_;
    int index_ = -1;
    bool startTold_ = false;
    QList<QUrl> requested_;
    QStringList scripts_;
};

} // namespace pf
