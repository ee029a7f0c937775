#include "core/router/Features.h"

#include "features/report/ReportPageState.h"

namespace jorvex {

void registerReportFeature(Features& features)
{
    // "/report/user/42?name=Alice": a user or a group, by its id.
    for (const auto* type : {"user", "group"}) {
        features.router.add(QString("/report/%1/:targetId").arg(type), [type](const Address& address) {
            return reportPage(address.parameters.value("targetId"), type, address.query.value("name"));
        });
    }
}

} // namespace jorvex
