#include "menu/presentation/screens/update_avatar.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "core/data/remote/app_failure.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "menu/domain/repositories/change_password_repository.h"
#include "menu/presentation/widgets/input_button_custom.h"
#include "user_interface/presentation/localization/menu_strings.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/image_editor/image_editor.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/open_file_dialog.h"
#include "user_interface/utils/toast.h"

namespace menu {

namespace {

UpdateAvatar::ImagePicker& picker() {
    static UpdateAvatar::ImagePicker p = [](QWidget* parent) {
        using user_interface::OpenFileDialog;
        return OpenFileDialog::chooseOne(
            parent, OpenFileDialog::Kind::picture,
            OpenFileDialog::filter(
                OpenFileDialog::Kind::picture,
                {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                 QStringLiteral("webp"), QStringLiteral("bmp")}));
    };
    return p;
}

constexpr int kMaxSide = 1024;  // the picture sent is at most this wide

void failToast(const QString& text) {
    user_interface::MyToast::show(text, user_interface::MyToastType::fail);
}

}  // namespace

void UpdateAvatar::setImagePicker(ImagePicker p) { picker() = std::move(p); }

UpdateAvatar::UpdateAvatar(QString fullName, QWidget* parent)
    : MenuPage(QStringLiteral("assets/images/background_red2.png"), parent) {
    setObjectName(QStringLiteral("UpdateAvatar"));
    const auto& strings = ModuleLocalization::of(this);
    setTitle(strings.updateInformation);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 0, 24, 24);
    column->addWidget(new ProfileHeader({}, body));
    auto* card = menuCard(body);
    auto* form = static_cast<QVBoxLayout*>(card->layout());
    auto* label = new QLabel(strings.fullName, card);
    label->setFont(user_interface::interFont(14));
    form->addWidget(label);
    _fullName = new InputButtonCustomInitvalue(std::move(fullName), {}, {}, card);
    _fullName->setObjectName(QStringLiteral("FullNameInput"));
    form->addWidget(_fullName);
    _preview = new QLabel(card);
    _preview->setObjectName(QStringLiteral("AvatarPreview"));
    _preview->setFixedSize(150, 150);
    _preview->hide();
    form->addWidget(_preview, 0, Qt::AlignHCenter);
    auto* choose = new user_interface::BoxButton(
        {.onTap = [this] { pickImage(); }, .label = strings.chooseImage}, card);
    choose->setObjectName(QStringLiteral("ChooseImageButton"));
    form->addWidget(choose);
    auto* send = new user_interface::BoxButton(
        {.onTap = [this] { updateUserInformation(); }, .label = strings.update, .width = 220},
        card);
    send->setObjectName(QStringLiteral("UpdateButton"));
    form->addWidget(send, 0, Qt::AlignHCenter);
    column->addWidget(card);
    column->addStretch(1);
    setBody(body);
}

void UpdateAvatar::pickImage() { foundation::spawn(_pickImage()); }

QCoro::Task<> UpdateAvatar::_pickImage() {
    const QPointer<UpdateAvatar> self(this);
    const auto& strings = ModuleLocalization::of(this);
    const QString path = picker()(this);
    if (path.isEmpty()) {
        failToast(strings.cancel);
        co_return;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);  // a photo stands as it was taken
    const QImage picked = reader.read();
    if (picked.isNull()) {
        failToast(strings.error + QStringLiteral(": ") + reader.errorString());
        co_return;
    }
    const QByteArray bytes = user_interface::ImageEdits::encodePng(picked);
    // The agent frames the square that becomes the avatar; leaving the cropper
    // keeps the picture chosen before.
    std::vector<user_interface::ImageEdits::CropRatio> square{
        user_interface::ImageEdits::CropRatio::square};
    auto cropping = user_interface::ImageEditorPage::edit(this, bytes, std::move(square));
    std::optional<QByteArray> cropped = co_await std::move(cropping);
    if (!self) co_return;
    if (!cropped) {
        failToast(strings.cancel);
        co_return;
    }
    QImage image;
    if (!image.loadFromData(*cropped)) {
        failToast(strings.error);
        co_return;
    }
    // A large picture goes smaller; one within the bound goes as it was cropped.
    QByteArray written = *cropped;
    if (image.width() > kMaxSide) {
        image = image.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        written = user_interface::ImageEdits::encodePng(image);
    }
    // A private file (owner only) under a name nobody can guess in advance.
    auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(
        QStringLiteral("cropped_avatar_%1_XXXXXX.png").arg(QDateTime::currentMSecsSinceEpoch())));
    if (!file->open() || file->write(written) != written.size() || !file->flush()) {
        failToast(strings.error + QStringLiteral(": ") + file->errorString());
        co_return;
    }
    _avatarFile = std::move(file);
    QPixmap round(150, 150);
    round.fill(Qt::transparent);
    QPainter p(&round);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(0, 0, 150, 150);
    p.setClipPath(clip);
    p.drawImage(QRect(0, 0, 150, 150), image);
    p.end();
    _preview->setPixmap(round);
    _preview->show();
}

void UpdateAvatar::updateUserInformation() {
    if (_sending) return;
    _sending = true;
    foundation::spawn(_send(_fullName->text()));
}

QCoro::Task<> UpdateAvatar::_send(QString fullName) {
    const QPointer<UpdateAvatar> self(this);
    const auto& strings = ModuleLocalization::of(this);
    auto* repository = foundation::Scope::of(this).findOrBuild<ChangePasswordRepository>();
    std::optional<AvatarPart> avatar;
    if (_avatarFile)
        avatar = AvatarPart{_avatarFile->fileName(), QFileInfo(_avatarFile->fileName()).fileName()};
    try {
        if (!repository) throw std::runtime_error("no profile repository");
        const auto answer = co_await repository->changeInformation(fullName, std::nullopt, avatar);
        if (!self) co_return;
        _sending = false;
        if (answer.success) {
            if (auto* session = foundation::Scope::of(this).findOrBuild<auth::AuthenticationBloc>())
                session->add(auth::RefreshUserEvent{});
            if (auto* navigator = foundation::Navigator::of(this)) navigator->maybePop();
            co_return;
        }
        QStringList errors;
        for (const auto& e : answer.errors) errors << e;
        failToast(strings.error + QStringLiteral(": ") + errors.join(QStringLiteral(", ")));
    } catch (...) {
        const QString text = core::failureText(std::current_exception());
        if (!self) co_return;
        _sending = false;
        failToast(strings.error + QStringLiteral(": ") + text);
    }
}

}  // namespace menu

#include "moc_update_avatar.cpp"
