/*
 * Opens the pictures and videos of the message list in full pages and saves them to disk. A
 * gallery is gathered from the rows the model currently shows, while a video page grows out of the
 * box it was clicked in. Saving is a coroutine that first gets the bytes, from the network or a
 * local file, then asks for a place and writes them. The list may be destroyed while that
 * coroutine waits, so it checks a guarded pointer before touching the list again.
 */
#include <QFile>
#include <QPointer>

#include "chatting/presentation/widgets/items/bubble_delegate.h"
#include "chatting/presentation/widgets/items/message_list_model.h"
#include "chatting/presentation/widgets/items/message_list_view.h"
#include "foundation/nav/navigator.h"
#include "foundation/nav/route.h"
#include "foundation/net/http_error.h"
#include "foundation/net/media_client.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/screens/multi_image_view.h"
#include "user_interface/presentation/widgets/media/video.h"
#include "user_interface/utils/main_navigator.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/save_dialog.h"
#include "user_interface/utils/save_file_naming.h"
#include "user_interface/utils/toast.h"

// The list's pictures and videos: the gallery and the player they open, and saving
// them to a file the user picks.

namespace chatting {

// Collects addresses from the newest row to the oldest, so index 0 is the newest picture. With
// rows A (picture), B (video), C (picture) from top to bottom, opening A gives the images C, A and
// index 1.
MessageListView::Gallery MessageListView::galleryFor(const BubbleMessage& m) const {
    Gallery g;
    const bool local = m.type == -2;
    g.type = local ? user_interface::ImageViewType::file : user_interface::ImageViewType::network;
    // one viewer shows either addresses or local files: pictures of the other source are
    // left out (they could not show)
    int found = -1;
    for (int row = _model->rowCount() - 1; row >= 0; --row) {
        const qint64 kind = _model->kind(row);
        // The kind can be read from the raw record, so rows of other kinds are skipped without
        // building their bubbles.
        if (kind != (local ? -2 : 2)) continue;
        const BubbleMessage& other = _model->message(row);
        if (other.href.isEmpty()) continue;
        // The index is taken before the address is appended, so it is the position this picture is
        // about to get. The first match wins if an id occurs twice.
        if (other.id == m.id && found < 0) found = int(g.images.size());
        g.images << other.href;
    }
    // The message has no usable row in the model, for instance because it was removed: the viewer
    // then shows just its own picture.
    if (found < 0) {
        g.images = QStringList{m.href};
        found = 0;
    }
    g.index = found;
    return g;
}

void MessageListView::openGallery(const BubbleMessage& m) {
    if (m.href.isEmpty()) return;
    foundation::Navigator* nav = foundation::Navigator::of(this);
    if (!nav) return;
    const Gallery g = galleryFor(m);
    const auto& st = _delegate->style();
    auto* page = new user_interface::MultiImageView(g.images, g.type, g.index, st.scale.sy);
    page->setObjectName(QStringLiteral("messageGallery"));
    connect(page, &user_interface::MultiImageView::closeRequested, page,
            [page] { foundation::Navigator::closeRouteOf(page); });
    nav->push(new foundation::PageRoute(page, {QStringLiteral("gallery")}));
}

// Prefers the main navigator and falls back to the one around this list; with neither, or without
// an address, nothing opens.
void MessageListView::openVideo(const BubbleMessage& m, const QRect& globalRect) {
    if (m.href.isEmpty()) return;
    foundation::Navigator* nav = user_interface::mainNavigator();
    if (!nav) nav = foundation::Navigator::of(this);
    if (!nav) return;
    auto* page = new user_interface::Video(m.href, videoOptions);
    page->setObjectName(QStringLiteral("messageVideo"));
    connect(page, &user_interface::Video::closeRequested, page,
            [page] { foundation::Navigator::closeRouteOf(page); });
    // The box as insets from the navigator's edges; an unknown box grows from the centre.
    QMarginsF begin(nav->width() / 2.0, nav->height() / 2.0, nav->width() / 2.0,
                    nav->height() / 2.0);
    if (globalRect.isValid()) {
        const QRect r(nav->mapFromGlobal(globalRect.topLeft()), globalRect.size());
        // Right and bottom are computed from width and height because QRect::right() and bottom()
        // lie one pixel short. In a 1000 x 600 navigator, a 200 x 100 box at (100, 50) gives
        // insets of 100, 50, 700 and 450.
        begin = QMarginsF(r.left(), r.top(), nav->width() - r.left() - r.width(),
                          nav->height() - r.top() - r.height());
    }
    nav->push(new user_interface::PageTransition(page, user_interface::PageTransitionType::position,
                                                 {QStringLiteral("video")}, begin, QMarginsF()));
}

// Suggests a file name from the message's content, not its href. For a picture,
// "pics/cat.photo.webp?w=2" becomes "cat.photo.webp" and then "cat.png", as everything after the
// first dot is replaced when the ending is not an accepted one.
QString MessageListView::downloadName(const BubbleMessage& m) {
    const bool image = m.type == 2 || m.type == -2;
    // only the last part of a path or address, without control or path characters
    QString name = m.content.section(QLatin1Char('?'), 0, 0);
    name = name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    QString clean;
    for (QChar c : std::as_const(name))
        if (c.unicode() >= 0x20 && c != QLatin1Char(':') && c != QChar(0x7F)) clean += c;
    clean = clean.trimmed();
    while (clean.startsWith(QLatin1Char('.'))) clean.remove(0, 1);
    // Content such as "pics/" leaves nothing, so the id makes the name; the steps below still add
    // the ending, giving "image_42.png" for id 42.
    if (clean.isEmpty())
        clean =
            (image ? QStringLiteral("image_") : QStringLiteral("video_")) + QString::number(m.id);
    const QString lower = clean.toLower();
    if (image && !lower.endsWith(QLatin1String(".png")) && !lower.endsWith(QLatin1String(".jpg")) &&
        !lower.endsWith(QLatin1String(".jpeg")))
        clean = clean.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".png");
    if (!image && !lower.endsWith(QLatin1String(".mp4")))
        clean = clean.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".mp4");
    return clean;
}

// Ends in one of three signals while the list lives: a path with no error when saved, an error
// with no path on failure, both empty when the user cancels. The message is taken by value because
// a reference into the model could dangle across the co_await.
QCoro::Task<> MessageListView::downloadMedia(BubbleMessage m) {
    QPointer<MessageListView> self = this;
    const auto& s = ModuleLocalization::of(this);
    const bool image = m.type == 2 || m.type == -2;
    auto fail = [self, &s](const QString& why) {
        if (!self) return;
        user_interface::MyToast::show(s.failed + QStringLiteral(": ") + why,
                                      user_interface::MyToastType::fail);
        Q_EMIT self->downloadFinished({}, why);
    };
    if (m.type != 2 && m.type != -2 && m.type != 6 && m.type != -4) {
        fail(QStringLiteral("Unsupported media type: ") + QString::number(m.type));
        co_return;
    }
    const QString source = m.href.isEmpty() ? m.content : m.href;
    const QString name = downloadName(m);
    QByteArray bytes;
    if (m.type == 2 || m.type == 6) {
        const QUrl url(source, QUrl::StrictMode);
        // Only absolute addresses that begin with lower-case "http" are fetched.
        if (!url.isValid() || url.isRelative() || !source.startsWith(QLatin1String("http"))) {
            fail(QStringLiteral("Invalid URL: ") + source);
            co_return;
        }
        int status = 0;
        bool whole = false;
        try {
            auto client = foundation::net::MediaClient::shared();
            auto got = co_await client->getFirst(url, maxDownloadBytes);
            status = got.status;
            // A body cut at maxDownloadBytes is refused below even with status 200, so a partial
            // file is never saved.
            whole = !got.truncated;
            bytes = std::move(got.body);
        } catch (const foundation::net::HttpError& e) {
            status = e.status();
        }
        // The list may have been destroyed during the download; the code below uses it as the
        // dialog's parent.
        if (!self) co_return;
        if (status != 200 || !whole) {
            fail(QStringLiteral("Network error: ") + QString::number(status));
            co_return;
        }
    } else {
        QFile f(source);
        if (f.size() > maxDownloadBytes || !f.open(QIODevice::ReadOnly)) {
            fail(f.errorString());
            co_return;
        }
        bytes = f.readAll();
    }
    const QString kindWord = image ? QStringLiteral("Image") : QStringLiteral("Video");
    // The place is asked for only once all bytes are in memory, so a failed download never bothers
    // the user with a dialog.
    const QString chosen =
        user_interface::SaveDialog::choose(this, QStringLiteral("Save ") + kindWord, name);
    if (!self) co_return;
    if (chosen.isEmpty()) {
        user_interface::MyToast::show(s.cancel + QLatin1Char(' ') + kindWord.toLower());
        Q_EMIT downloadFinished({}, {});
        co_return;
    }
    const auto saved = user_interface::SaveFileNaming::writeNew(
        chosen, name, image ? QStringLiteral(".png") : QStringLiteral(".mp4"), bytes);
    if (!saved.ok()) {
        fail(saved.error);
        co_return;
    }
    user_interface::MyToast::show(s.success);
    // Reports the path that writeNew returned rather than the chosen one.
    Q_EMIT downloadFinished(saved.path, {});
}

}  // namespace chatting
