#pragma once

#include <QMap>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "dashboard/data/models/booking/booking.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"

class QAbstractButton;

namespace dashboard {

// The tables of a hall free at the chosen time as tiles in a wrapping flow; a tap
// toggles a table and reports every chosen id, in the order chosen. Ids chosen before
// (`chosen`) stay chosen even without a tile. A new table list makes a new selector.
class TablesSelector : public QWidget {
    Q_OBJECT

  public:
    TablesSelector(std::vector<Table> tables, std::vector<qint64> chosen,
                   std::function<void(const std::vector<qint64>&)> onChanged,
                   user_interface::Scale scale = user_interface::Scale::current(),
                   QWidget* parent = nullptr);

    const std::vector<qint64>& chosenIds() const { return _ids; }
    bool isChosen(qint64 id) const { return _map.contains(id); }
    // The tile of a table, by its id (nullptr when it is not offered).
    QAbstractButton* tile(qint64 id) const;
    void pick(const Table& table);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _refresh();
    int _layout(int width, bool place) const;

    std::vector<Table> _tables;
    QMap<qint64, std::optional<Table>> _map;
    std::vector<qint64> _ids;
    std::function<void(const std::vector<qint64>&)> _onChanged;
    user_interface::Scale _scale;
    std::vector<QAbstractButton*> _tiles;
};

}  // namespace dashboard
