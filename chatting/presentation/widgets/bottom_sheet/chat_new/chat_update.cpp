/*
 * Provides the picture helpers used by the chat sheets and the page that edits a chat's name and
 * picture. A pick passes through the chooser, a size check, the image editor and a square crop,
 * and ends as a temporary file whose path is kept in _image; _update later sends that path with
 * the name and the member ids. Both steps are coroutines that can outlive the page, so they test a
 * QPointer after waiting before they touch members. The page owns the temporary file except during
 * an upload, when _update takes over releasing it if the page goes away.
 */
#include "chatting/presentation/widgets/bottom_sheet/chat_new/chat_update.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "chatting/domain/repositories/internal_chat_repository.h"
#include "chatting/presentation/widgets/temp_files.h"
#include "chatting/utils/open_page.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/widgets/image_editor/image_editor.h"
#include "user_interface/presentation/widgets/images/my_network_avatar.h"
#include "user_interface/presentation/widgets/images/network_picture.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/open_file_dialog.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {

// One chooser for the whole process, made on first use. It starts empty, which makes
// chooseChatImage fall back to the file dialog.
ChatImageChooser& imageChooser() {
    static ChatImageChooser chooser;
    return chooser;
}

void failToast(const QString& text) {
    user_interface::MyToast::show(text, user_interface::MyToastType::fail);
}

// A picture read off the UI thread would be nicer, but these are single avatars of a
// bounded size; anything over 64 MB is not opened.
constexpr qint64 kMaxPictureBytes = 64LL * 1024 * 1024;

}  // namespace

// A null image gives a null pixmap, which callers test to show the symbol instead. The result is a
// square of the given side whose corners outside the circle stay transparent.
QPixmap chatPictureDisc(const QImage& image, int side) {
    if (image.isNull()) return {};
    QPixmap out(side, side);
    // A new QPixmap has undefined content, and the clip below keeps the corners from being
    // painted, so they must be cleared first.
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(0, 0, side, side);
    p.setClipPath(clip);
    user_interface::paintCovering(p, QRectF(0, 0, side, side), image);
    return out;
}

QString chooseChatImage(QWidget* parent) {
    // An installed chooser replaces the dialog entirely, including its filter on file types.
    // Callers treat an empty path as no choice.
    if (imageChooser()) return imageChooser()(parent);
    using user_interface::OpenFileDialog;
    return OpenFileDialog::chooseOne(
        parent, OpenFileDialog::Kind::picture,
        OpenFileDialog::filter(
            OpenFileDialog::Kind::picture,
            {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
             QStringLiteral("webp"), QStringLiteral("gif")}));
}

// Applies to each later pick in the process; passing an empty chooser brings the file dialog back.
void setChatImageChooser(ChatImageChooser chooser) { imageChooser() = std::move(chooser); }

// Both out pointers must be valid, as they are written without a check. Only cancel is connected
// here, to closing the page; the caller has to connect done. The buttons belong to the row and the
// row to the page, so nobody deletes them by hand.
QWidget* chatEditorTopRow(QWidget* page, QToolButton** cancel, QToolButton** done) {
    const auto& s = ModuleLocalization::of(page);
    auto* row = new QWidget(page);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(16, 12, 16, 12);
    *cancel = new QToolButton(row);
    (*cancel)->setObjectName(QStringLiteral("cancelButton"));
    (*cancel)->setText(s.cancelShort);
    *done = new QToolButton(row);
    (*done)->setObjectName(QStringLiteral("doneButton"));
    (*done)->setText(s.done);
    for (QToolButton* b : {*cancel, *done}) {
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600; color: %1;")
                             .arg(user_interface::cssColor(user_interface::colors::brand)));
    }
    h->addWidget(*cancel);
    h->addStretch();
    h->addWidget(*done);
    QObject::connect(*cancel, &QToolButton::clicked, page, [page] { closeChatPage(page); });
    return row;
}

// _name starts as the chat's present name, and the field is given the same text, so an untouched
// page compares equal in _startUpdating.
ChatUpdate::ChatUpdate(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)), _name(_p.chatInfo.name) {
    setObjectName(QStringLiteral("ChatUpdate"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#ChatUpdate { border-image: url(:/assets/images/background_chat.png) 0 0 0 0 stretch "
        "stretch; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Fills _cancel and _done, so it has to run before the connect below uses _done.
    column->addWidget(chatEditorTopRow(this, &_cancel, &_done));
    connect(_done, &QToolButton::clicked, this, &ChatUpdate::_startUpdating);

    auto* disc = new QWidget(this);
    disc->setFixedSize(108, 108);
    _avatar = new QLabel(disc);
    _avatar->setObjectName(QStringLiteral("avatarPicture"));
    _avatar->setGeometry(0, 0, 100, 100);
    _avatar->setAlignment(Qt::AlignCenter);
    _avatar->setCursor(Qt::PointingHandCursor);
    auto* pencil = new QToolButton(disc);
    pencil->setObjectName(QStringLiteral("pencilButton"));
    pencil->setText(user_interface::symbols::pencil());
    pencil->setGeometry(72, 72, 30, 30);
    pencil->setCursor(Qt::PointingHandCursor);
    pencil->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; color: white; border-radius: 15px; }")
            .arg(user_interface::cssColor(user_interface::colors::slate)));
    // _pickImage is a coroutine, so it is handed to spawn, as a signal handler cannot await it.
    connect(pencil, &QToolButton::clicked, this, [this] { foundation::spawn(_pickImage()); });
    _avatar->installEventFilter(this);
    column->addSpacing(12);
    column->addWidget(disc, 0, Qt::AlignHCenter);
    column->addSpacing(16);

    user_interface::NormalTextField::Params fp;
    fp.type = user_interface::NormalTextFieldType::speakToText;
    fp.label = ModuleLocalization::of(this).chatName;
    fp.hint = ModuleLocalization::of(this).inputChatName;
    fp.requiredError = false;
    fp.value = _name;
    fp.margin = QMargins(16, 0, 16, 0);
    fp.onChanged = [this](const QString& text) { _name = text; };
    _nameField = new user_interface::NormalTextField(fp, this);
    column->addWidget(_nameField);
    column->addStretch();
    _renderAvatar();
}

ChatUpdate::~ChatUpdate() {
    // During an upload the file is still being read, so it is left for _update to release once the
    // answer is in.
    if (!_uploading) ChatTempFiles::release(_image);
}

bool ChatUpdate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _avatar && event->type() == QEvent::MouseButtonRelease)
        foundation::spawn(_pickImage());
    return QWidget::eventFilter(watched, event);
}

void ChatUpdate::_renderAvatar() {
    const QString grey = QStringLiteral(
                             "#avatarPicture { background: %1; border-radius: 50px; color: %2; "
                             "font-size: 36px; }")
                             .arg(user_interface::cssColor(user_interface::colors::divider),
                                  user_interface::cssColor(user_interface::colors::grey500));
    _avatar->setStyleSheet(grey);
    // Deleted at once, not later: the network avatar is a child lying over the label and would
    // cover a newly picked picture.
    for (auto* old : _avatar->findChildren<user_interface::MyNetworkAvatar*>()) delete old;
    // A picked picture takes precedence over the one the chat already has.
    if (!_image.isEmpty()) {
        const QPixmap picture = chatPictureDisc(QImage(_image), 100);
        if (picture.isNull())
            _avatar->setText(user_interface::symbols::framedPicture());  // cannot be read
        else
            _avatar->setPixmap(picture);
        return;
    }
    _avatar->setText(user_interface::symbols::framedPicture());
    if (_p.chatInfo.avatar.isEmpty()) return;
    user_interface::MyNetworkAvatar::Params a;
    a.url = _p.chatInfo.avatar;
    a.size = 100;
    auto* network = new user_interface::MyNetworkAvatar(a, _avatar);
    network->setGeometry(0, 0, 100, 100);
    // Lets clicks fall through to the label, where eventFilter waits for them; otherwise the child
    // on top would take them.
    network->setAttribute(Qt::WA_TransparentForMouseEvents);
    network->show();
}

void ChatUpdate::_renderNameField() {
    auto params = _nameField->params();
    params.requiredError = _submitted && _name.isEmpty();
    _nameField->setParams(params);
}

QCoro::Task<> ChatUpdate::_pickImage() {
    QPointer<ChatUpdate> self(this);
    const QString path = chooseChatImage(this);
    // The page may be destroyed while the chooser is open, so self is tested before any member is
    // used.
    if (!self || path.isEmpty()) co_return;
    QFile file(path);
    // The size is checked before reading because readAll takes the whole file into memory. Exactly
    // 67108864 bytes still passes, one more does not. A file that has vanished fails at open and
    // gets the same toast.
    if (file.size() > kMaxPictureBytes || !file.open(QIODevice::ReadOnly)) {
        failToast(ModuleLocalization::of(this).cannotLoadTheImage);
        co_return;
    }
    const QByteArray bytes = file.readAll();
    const std::optional<QByteArray> edited =
        co_await user_interface::ImageEditorPage::edit(this, bytes);
    // The editor can stay open for long; if the page is gone, not even the toasts below may run,
    // since they look up their text through it.
    if (!self) co_return;
    if (!edited) {
        failToast(ModuleLocalization::of(this).cancelShort);
        co_return;
    }
    // A group picture is square: what the editor hands back is cut to its centre square.
    QImage image = QImage::fromData(*edited);
    // fromData gives a null image for bytes it cannot decode.
    if (image.isNull()) {
        failToast(ModuleLocalization::of(this).cannotLoadTheImage);
        co_return;
    }
    image = user_interface::ImageEdits::crop(
        image, user_interface::ImageEdits::cropRect(image.size(),
                                                    user_interface::ImageEdits::CropRatio::square));
    const QString written =
        ChatTempFiles::write(QStringLiteral("cropped_chat_avatar_"), QStringLiteral(".png"),
                             user_interface::ImageEdits::encodePng(image));
    if (written.isEmpty()) {
        failToast(ModuleLocalization::of(this).cannotLoadTheImage);
        co_return;
    }
    // Reached only after a successful write, so each failure above keeps the former pick and its
    // file. The release comes before the assignment, which would lose the old path.
    ChatTempFiles::release(_image);
    _image = written;
    _renderAvatar();
}

void ChatUpdate::_startUpdating() {
    const auto& s = ModuleLocalization::of(this);
    // With the chat named "Team", an untouched page stops here, while "Team " with a trailing
    // blank counts as a change. A new picture alone is enough to pass, but an empty name is still
    // refused below.
    if (_image.isEmpty() && _name == _p.chatInfo.name) {
        failToast(s.noChangeNoticed);
        return;
    }
    if (!_name.isEmpty()) {
        foundation::spawn(_update());
        return;
    }
    failToast(s.pleaseCompletelyFillInTheRequired);
    _submitted = true;
    _renderNameField();
}

QCoro::Task<> ChatUpdate::_update() {
    QPointer<ChatUpdate> self(this);
    // What the answer needs is copied out: the page may be gone by then.
    const auto onUpdated = _p.onUpdated;
    // The language is read while the page still exists; the toasts after the wait use the strings
    // chosen from it and need no page.
    const bool vi = ModuleLocalization::of(this).isVietnamese();
    std::vector<qint64> ids;
    // This page does not edit members, so the ones it was opened with are sent along unchanged.
    for (const auto& u : _p.chatInfo.users) ids.push_back(u.id);
    // Stays empty when no new picture was picked, which differs from sending an empty path.
    std::optional<QString> image;
    if (!_image.isEmpty()) image = _image;
    auto& repository = foundation::Scope::of(this).get<InternalChatRepository>();
    const auto& s =
        vi ? user_interface::ChattingStrings::vi() : user_interface::ChattingStrings::en();
    // Must be set before the wait: from here the destructor leaves the picture file alone.
    _uploading = true;
    bool updated = false;
    core::ChatInfo chat;
    // The exception is turned into a flag so that the file handling below runs on success and
    // failure alike.
    try {
        chat = co_await repository.updateChat(std::move(ids), image, _p.chatInfo.id, _name);
        updated = true;
    } catch (const std::exception&) {
        updated = false;
    }
    // The picture file outlives a page left while it was being sent, until now.
    if (!self) {
        if (image) ChatTempFiles::release(*image);
    } else {
        // The page is still there and owns the file again. After a failed update the file is kept,
        // so a second try can send it.
        _uploading = false;
    }
    if (!updated) {
        failToast(s.cannotUpdateChat);
        co_return;
    }
    // Runs even when the page has been left, from the copy taken above. self is tested again
    // afterwards because the callback may itself have closed the page.
    if (onUpdated) onUpdated(chat);
    if (self) closeChatPage(self);
    user_interface::MyToast::show(s.updatedChat);
}

}  // namespace chatting

#include "moc_chat_update.cpp"
