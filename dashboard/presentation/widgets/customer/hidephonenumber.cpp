/*
 * A label that keeps the raw number in _p and puts the masked form in its text. _render recomputes
 * that text at construction and on each authentication state it hears of. Eliding happens while
 * painting, so text() still holds the whole masked number.
 */
#include "dashboard/presentation/widgets/customer/hidephonenumber.h"

#include <QPainter>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "auth/utils/hide_phone_number.h"
#include "foundation/di/scope.h"
#include "user_interface/utils/fonts.h"

namespace dashboard {

Hidephonenumber::Hidephonenumber(Params params, QWidget* parent)
    : QLabel(parent), _p(std::move(params)) {
    setTextFormat(Qt::PlainText);
    QFont f = user_interface::interFont(_p.fontSize, _p.weight);
    f.setUnderline(_p.underline);
    setFont(f);
    _render();
    // Without a parent or a scope there is no session to follow, and the first masked text stays.
    if (auto* scope = parent ? foundation::Scope::maybeOf(parent) : nullptr)
        if (auto* auth = scope->findOrBuild<auth::AuthenticationBloc>())
            auth->listen(this, [this](const auth::AuthenticationState&) { _render(); });
}

QString Hidephonenumber::getHiddenPhone(const QString& phone, qint64 prefix, qint64 suffix) {
    return auth::hidePhoneNumber(phone, auth::HidePhoneNumberOptions{true, prefix, suffix});
}

QString Hidephonenumber::shownText() const {
    if (!_p.elide) return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

// A zero minimum lets a layout shrink the label below its text, which is what gives the ellipsis
// something to do.
QSize Hidephonenumber::minimumSizeHint() const {
    QSize s = QLabel::minimumSizeHint();
    if (_p.elide) s.setWidth(0);
    return s;
}

void Hidephonenumber::paintEvent(QPaintEvent* event) {
    if (!_p.elide) return QLabel::paintEvent(event);
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), int(alignment()), shownText());
}

void Hidephonenumber::_render() {
    setText(auth::hidePhoneNumber(_p.phone, auth::hidePhoneNumberOptionsOf(parentWidget())));
}

}  // namespace dashboard

#include "moc_hidephonenumber.cpp"
