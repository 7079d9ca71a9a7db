#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <chrono>
#include <exception>
#include <optional>
#include <unordered_set>

#include "foundation/async/guard.h"

namespace chatting {

// The signed-in agent as the temporary rows show them.
struct FeedUser {
    qint64 id = -1;
    QString username;
    QString fullName;
};

// "0 bytes", "1.00 KB", "1024.00 MB": the size line of a file row.
QString formatFileSize(qint64 bytes);
// The short form of a failure for a toast: its text after the last ":".
QString failureText(const std::exception& e);
// What a picked file is by its extension (any case): sendingImage, sendingVideo,
// sendingFile, or none for anything else.
qint64 kindOfFile(const QString& path);

// One change of a feed's rows, so that a list can follow it without being reset.
struct RowEdit {
    enum Kind {
        reset,    // every row may have changed
        newest,   // `count` rows were put at the newest end (the first `count` of the list)
        older,    // `count` rows were put at the oldest end (the last `count`)
        updated,  // the row of message `id` is now the entry `index` of the list
        removed,  // the row of message `id` went
    };
    Kind kind = reset;
    int count = 0;
    qint64 id = 0;
    int index = -1;
};

// What an answer of the server was to (`ConversationFeedBase::actionAnswered`).
enum class FeedAction { react, deleteMessage, unpin, caseAction };

// The part of a conversation's message feed that does not depend on the kind of
// conversation: paging flags, the upload progress map and the signals the screens
// follow. Temporary ids come from one process-wide counter, so two rows never share one.
class ConversationFeedBase : public QObject {
    Q_OBJECT
  public:
    explicit ConversationFeedBase(QObject* parent = nullptr);

    qint64 conversationId() const { return _conversationId; }
    int page() const { return _page; }
    bool isLoading() const { return _isLoading; }
    bool isEmpty() const { return _isEmpty; }
    bool isError() const { return _isError; }
    bool hasReachedMax() const { return _hasReachedMax; }
    const QHash<QString, double>& uploadProgress() const { return _uploadProgress; }

    // A task that is already over (for callers that need one to hand back).
    static QCoro::Task<> done();

    // A new negative id, never handed out before in this process. -1 is what a row
    // without an id reads as: it is never handed out.
    static qint64 nextTemporaryId();

    // The session the feed works for: once it ends, answers are dropped and nothing is
    // sent or sent again (a sign-out never lets the next agent post these rows).
    void setSession(foundation::Ticket session) { _session = std::move(session); }
    bool sessionAlive() const { return !_session || bool(*_session); }
    // How long a text send may wait for its answer before its row shows as failed (the
    // shorter of kTextSendBound and the shared client's receive time-out unless set).
    static constexpr std::chrono::milliseconds kTextSendBound = std::chrono::seconds(15);
    std::chrono::milliseconds sendBound() const { return _sendBound; }
    void setSendBound(std::chrono::milliseconds bound) { _sendBound = bound; }
    // Whether `id` is a row of this feed still being sent or failed (a row the server
    // sent without an id is neither).
    bool isPending(qint64 id) const { return _pending.count(id) > 0; }

  Q_SIGNALS:
    // The rows changed as `edit` says; `changed` follows.
    void rowsEdited(const chatting::RowEdit& edit);
    // The messages or the paging flags changed.
    void changed();
    void progressChanged(const QString& path, double percent);
    // A failure the user must hear of.
    void toastRequested(const QString& text, bool longToast);
    // The server answered `action` on message `id`, well or not; `text` is what it said
    // of a refusal, empty when it said nothing or the request itself failed.
    void actionAnswered(chatting::FeedAction action, qint64 id, bool ok, const QString& text);
    // The conversation's own record changed (its header, its phones, its quota).
    void detailsChanged();
    // The conversation is no longer the agent's to show (it was taken over).
    void closeRequested();

  protected:
    void _setProgress(const QString& path, double percent);
    void _dropProgress(const QString& path);

    qint64 _conversationId = -1;
    int _page = 0;
    bool _isLoading = true;
    bool _isEmpty = false;
    bool _isError = false;
    bool _hasReachedMax = false;
    QHash<QString, double> _uploadProgress;
    std::optional<foundation::Ticket> _session;
    std::chrono::milliseconds _sendBound;
    std::unordered_set<qint64> _pending;
    // The conversation shown: a re-target makes every older answer stale.
    foundation::Generation _target;
    // The paging: a refresh (or a re-target) makes older pages stale; sends stay valid.
    foundation::Generation _pages;
};

}  // namespace chatting
