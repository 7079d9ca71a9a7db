#include "chatting/presentation/screens/routes/chat_detail/conversation_gallery.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "chatting/presentation/widgets/image_picker_with_draggable/image_picker_bottomsheet.h"
#include "chatting/presentation/widgets/photo_manager/photo_library.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/bottom_sheet/input_sheets.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;
// The panel takes the height of a phone's keyboard.
constexpr double kPanelHeight = 255;
// A folder with nothing to pick shows one line in its place.
constexpr int kEmptyHeight = 64;
}  // namespace

ConversationGallery::ConversationGallery(std::function<void(QStringList files)> onPicked,
                                         QWidget* parent)
    : QWidget(parent), _onPicked(std::move(onPicked)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    ImagePickerBottomsheet::Params p;
    p.height = kPanelHeight;
    p.vietnamese = Strings::of(this).isVietnamese();
    p.onLoadMore = [this] {
        if (_library) _library->loadMore();
    };
    p.onSend = [this](const QList<ImagePickerBottomsheet::Pair>& pairs) {
        QStringList files;
        for (const auto& [thumb, file] : pairs) files << file;
        // Nothing picked any more (the last choice taken back) sends nothing and closes
        // the panel as a pick does.
        if (!files.isEmpty() && _onPicked) _onPicked(files);
        Q_EMIT picked();
        // the panel goes once the rows are on screen; the composer takes the focus
        QPointer<ConversationGallery> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->_open) self->setOpen(false);
        });
    };
    p.onCamera = [this] {
        user_interface::InputSheets::camera(this, user_interface::Scale::current());
    };
    _panel = new ImagePickerBottomsheet(p, this);
    _panel->hide();
    connect(_panel, &ImagePickerBottomsheet::heightChanged, this,
            &ConversationGallery::_placePanel);
    _empty = new QLabel(this);
    _empty->setObjectName(QStringLiteral("galleryEmpty"));
    _empty->setAlignment(Qt::AlignCenter);
    _empty->setWordWrap(true);
    _empty->setTextFormat(Qt::PlainText);
    _empty->setContentsMargins(16, 8, 16, 8);
    _empty->setStyleSheet(QStringLiteral("color: %1;")
                              .arg(user_interface::cssColor(user_interface::colors::grey600)));
    _empty->hide();
    column->addWidget(_empty);
    setFixedHeight(int(kPanelHeight));
    hide();
    // The line of an empty folder is in the language of the moment.
    user_interface::CurrentLanguage::listen(this, [this](user_interface::Language) {
        if (_library) _showLists();
    });
    _followHost();
}

ConversationGallery::~ConversationGallery() {
    // the panel lies in the host's children: it goes with this band
    if (_panel && _panel->parent() != this) delete _panel;
}

bool ConversationGallery::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::ParentChange:
            _followHost();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            _placePanel();
            break;
        default:
            break;
    }
    return QWidget::event(e);
}

bool ConversationGallery::eventFilter(QObject* watched, QEvent* e) {
    if (watched == _host && e->type() == QEvent::Resize) _placePanel();
    return QWidget::eventFilter(watched, e);
}

void ConversationGallery::_followHost() {
    QWidget* host = parentWidget();
    if (host == _host) return;
    if (_host) _host->removeEventFilter(this);
    _host = host;
    if (_host) _host->installEventFilter(this);
    _panel->setParent(_host ? _host.data() : this);
    _placePanel();
}

void ConversationGallery::_placePanel() {
    if (!_panel) return;
    // shown while the band is (its host's own visibility carries over)
    const bool shown = _showsPanel && !isHidden();
    if (!shown) {
        _panel->hide();
        return;
    }
    // a window made smaller keeps a dragged panel within it
    _panel->setPanelHeight(_panel->panelHeight());
    const int h = int(_panel->panelHeight());
    const QRect band = _host ? geometry() : rect();
    _panel->setGeometry(band.x(), band.y() + band.height() - h, band.width(), h);
    _panel->show();
    _panel->raise();
}

ImagePickerBottomsheet* ConversationGallery::panel() const { return _panel; }

PhotoLibrary* ConversationGallery::library() {
    if (!_library) {
        _library = new PhotoLibrary(this);
        connect(_library, &PhotoLibrary::pageLoaded, this, &ConversationGallery::_showLists);
        // the folder changed: its first page again
        connect(_library, &PhotoLibrary::reset, this, [this] {
            _showLists();
            _library->loadMore();
        });
        _library->setFolder(_folder.isEmpty() ? PhotoLibrary::defaultFolder() : _folder);
    }
    return _library;
}

void ConversationGallery::setFolder(const QString& folder) {
    _folder = folder;
    if (_library) _library->setFolder(folder);
}

void ConversationGallery::setOpen(bool open) {
    if (_open == open) return;
    _open = open;
    // A folder that had nothing (or was not there) is read again: the agent may have put
    // pictures in it since.
    if (open && _library && _library->files().isEmpty() && _library->atEnd())
        _library->setFolder(_library->folder());
    else if (open && library()->files().isEmpty())
        library()->loadMore();
    _showLists();
    Q_EMIT openChanged(open);
}

void ConversationGallery::_showLists() {
    if (!_library) {
        hide();
        _showsPanel = false;
        _placePanel();
        return;
    }
    _panel->setLists(_library->thumbnails(), _library->files());
    // A folder read to its end with nothing to pick: the panel says so, where it looked,
    // instead of not opening at all.
    const bool nothing = _library->files().isEmpty() && _library->atEnd();
    if (nothing)
        _empty->setText(Strings::of(this).galleryEmptyPattern.arg(
            QDir::toNativeSeparators(_library->folder())));
    _showsPanel = !nothing;
    _empty->setVisible(nothing);
    setFixedHeight(nothing ? kEmptyHeight : int(kPanelHeight));
    setVisible(_open && (!_library->files().isEmpty() || nothing));
    _placePanel();
}

}  // namespace chatting

#include "moc_conversation_gallery.cpp"
