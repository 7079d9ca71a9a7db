#include "dashboard/presentation/widgets/bottom_sheet/filters/task_filter/task_filter_map.h"

namespace dashboard {

foundation::net::QueryParams taskFilterQuery(const QVariantMap& filter) {
    foundation::net::QueryParams query;
    for (auto it = filter.cbegin(); it != filter.cend(); ++it) {
        if (it.value().typeId() == QMetaType::QVariantList) {
            QStringList values;
            for (const QVariant& v : it.value().toList()) values << v.toString();
            query.addList(it.key(), values);
        } else {
            query.add(it.key(), it.value().toString());
        }
    }
    return query;
}

}  // namespace dashboard
