/*
 * Shows the phonebook as a page pushed over another screen and hands the alias of the picked
 * contact back to whoever opened it. A pick goes from the phonebook tab through the page's own
 * picked signal, which closes the route with the alias as its result; the callback given to the
 * push then passes that alias on. The back button closes the same route without an alias, so no
 * pick is reported. The page owns its repository and its contacts holder, and the tab, the holder
 * and the repository have to be destroyed in that order.
 */
#include "calling/presentation/screens/call_processing/transfer_contact_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "calling/data/repositories/calling_repository_imp.h"
#include "calling/presentation/blocs/contacts_bloc.h"
#include "calling/presentation/screens/call_processing/call_screens.h"
#include "calling/presentation/screens/calling/phonebook_tab.h"
#include "foundation/nav/navigator.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/metrics.h"
#include "user_interface/utils/page_transition.h"

namespace calling {

// The repository is settled in the initialiser list because the contacts holder built in the body
// takes a reference to it.
TransferContactPicker::TransferContactPicker(std::unique_ptr<CallingRepository> repository,
                                             QWidget* parent)
    : QWidget(parent),
      _repository(repository ? std::move(repository) : std::make_unique<CallingRepositoryImp>()) {
    namespace m = user_interface::metrics;
    setObjectName(QStringLiteral("TransferContactPicker"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(user_interface::colors::white));
    setPalette(pal);
    const auto scale = user_interface::Scale::current();
    QPointer<QWidget> self(this);
    // The word is looked up when the holder asks for it, not captured now, so it follows the
    // language of that moment.
    _contacts = new ContactsBloc(
        *_repository, [self] { return ModuleLocalization::of(self.data()).other; }, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(int(scale.sx(m::gapL)), int(scale.sy(m::gapM)), int(scale.sx(m::gapL)),
                            int(scale.sy(m::gapS)));
    bar->setSpacing(int(scale.sx(m::gapM)));
    auto* back = new user_interface::MyIconButton(
        {.icon = user_interface::glyphs::back,
         .scale = scale,
         .onTap = [this] { foundation::Navigator::closeRouteOf(this); }},
        this);
    back->setObjectName(QStringLiteral("TransferContactPickerBack"));
    _back = back;
    _title = new QLabel(this);
    _title->setObjectName(QStringLiteral("TransferContactPickerTitle"));
    _title->setFont(user_interface::interFont(scale.sy(m::callPageTitleFont), 600));
    bar->addWidget(back);
    bar->addWidget(_title, 1);
    layout->addLayout(bar);

    _phonebook = new PhonebookTab(*_contacts, scale, this, PhonebookTab::Mode::picking);
    layout->addWidget(_phonebook, 1);
    // The page may close on the pick: it goes out after the press is handled.
    connect(_phonebook, &PhonebookTab::picked, this, &TransferContactPicker::picked,
            Qt::QueuedConnection);

    // The title is created without text and gets it here; the listener below only covers later
    // language changes.
    _retranslate();
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _retranslate(); });
    // Asked for last, when the tab that shows the list is already built and connected.
    _contacts->add(GetContactsEvent{});
}

TransferContactPicker::~TransferContactPicker() {
    // The list refers to the holder, and the holder's pending load to the repository.
    delete _phonebook;
    // Left to QWidget's destructor, the children would go only after the members, when _repository
    // is already destroyed under the holder.
    delete _contacts;
}

void TransferContactPicker::_retranslate() {
    _title->setText(ModuleLocalization::of(this).callForwardingContacts);
}

// Returns null without a context or a navigator above it; the repository is then dropped and
// onPick is never called.
TransferContactPicker* TransferContactPicker::open(QWidget* context,
                                                   std::function<void(QString)> onPick,
                                                   std::unique_ptr<CallingRepository> repository) {
    auto* nav = context ? foundation::Navigator::of(context) : nullptr;
    if (!nav) return nullptr;
    auto* page = new TransferContactPicker(std::move(repository), nav);
    QPointer<TransferContactPicker> held(page);
    connect(page, &TransferContactPicker::picked, page, [held](const QString& alias) {
        if (held) foundation::Navigator::closeRouteOf(held, alias);
    });
    // The frame pops one page at the end of a call: with this page on top, the
    // in-call screen below leaves once the page has gone.
    QPointer<QWidget> opener(context);
    // The callback runs for a pick and for a plain close alike. A close without a value gives an
    // empty string, so onPick is skipped, but the opener is still checked for an ended call. The
    // opener is held weakly: if the in-call screen has gone meanwhile, the pick has nothing to act
    // on and is dropped.
    nav->push(new user_interface::PageTransition(
                  page, user_interface::PageTransitionType::slideToLeft,
                  foundation::RouteSettings{QStringLiteral("TransferContactPicker")}),
              [opener, onPick = std::move(onPick)](const QVariant& result) {
                  CallScreens::closeOpenerAfterCall(opener);
                  const QString alias = result.toString();
                  if (!alias.isEmpty() && opener && onPick) onPick(alias);
              });
    return page;
}

}  // namespace calling

#include "moc_transfer_contact_picker.cpp"
