#pragma once

#include <QAbstractListModel>
#include <QPixmap>
#include <QSet>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>
#include <vector>

class QVariantAnimation;

#include "core/presentation/blocs/customer_list_bloc.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

// The contacts on screen with the view state that follows each contact's id: its tick,
// and the one open row. Rows without an id can be neither ticked nor opened.
class ContactListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit ContactListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The rows of a new state: the open row stays open while its contact is listed.
    void setRows(core::ContactRows rows);
    const core::ContactRows& rows() const { return _rows; }
    const core::CustomerDataList& at(int row) const { return _rows.at(std::size_t(row)); }

    void setShowCheckboxes(bool show);
    bool showCheckboxes() const { return _showCheckboxes; }
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    // Ticks (or unticks) every contact shown.
    void setAllChecked(bool checked);
    bool allChecked() const;
    // The ticked contacts, in the order they are shown.
    QList<qint64> checkedIds() const;
    void clearChecks();
    void setLoadingMore(bool loading);
    bool loadingMore() const { return _loadingMore; }

    bool isExpanded(int row) const;
    // Opens the row, or closes it when it was open (one open row at most). An opening
    // row's details fade in over `kFadeMs`; a closing row's fade out the same way, and the
    // row keeps their place until they are gone.
    void toggleExpanded(int row);
    static constexpr int kFadeMs = 300;
    // Whether the row draws its details: the open row, and a closing row while they fade.
    bool detailsShown(int row) const;
    // How opaque the row's details are drawn: below 1 only while they fade in or out.
    double detailsOpacity(int row) const;

  private:
    void _changed(int row);
    void _changedId(const std::optional<qint64>& id);
    void _closingDone();

    core::ContactRows _rows;
    QHash<qint64, int> _rowOf;
    QSet<qint64> _checked;
    std::optional<qint64> _expanded;
    std::optional<qint64> _closing;  // the row whose details fade out
    QVariantAnimation* _fade;
    QVariantAnimation* _fadeOut;
    bool _showCheckboxes = false;
    bool _loadingMore = false;
};

// The places of a contact row that answer a tap.
enum class ContactRowArea {
    none,
    row,
    checkbox,
    historyText,
    historyIcon,
    phone,
    zalo,
    zns,
    facebook,
    info
};

// One contact row, painted: closed, the number and name, the end of the masked phone and
// the last history; open, below it the agent in charge, the channels and the store (and
// a notice). The last row is a spinner while a page loads.
class ContactRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using Strings = std::function<const user_interface::DashboardStrings&()>;
    ContactRowDelegate(user_interface::Scale scale, Strings strings, qint64 userId,
                       QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    ContactRowArea areaAt(const ContactListModel& model, int row, const QRect& rowRect,
                          const QPoint& point) const;
    // The masked phone as the row shows it: "*" and the last three characters (only "*"
    // without a masked form).
    static QString phoneTail(const core::CustomerDataList& contact);

    struct Layout {
        QRect checkbox, name, phone, history;
        QRect agent, historyIcon, channels, phoneIcon, chatIcon, facebookIcon, infoIcon, store,
            notice;
    };
    Layout layout(const core::CustomerDataList& contact, bool checkbox, bool expanded,
                  const QRect& rowRect) const;

  private:
    int _closedHeight() const;
    int _lineHeight() const;
    QPixmap _icon(const QString& path, int size) const;
    void _paintDetails(QPainter* p, const core::CustomerDataList& c, const Layout& l) const;

    user_interface::Scale _scale;
    Strings _strings;
    qint64 _userId;
    mutable QHash<QString, QPixmap> _icons;
};

}  // namespace dashboard
