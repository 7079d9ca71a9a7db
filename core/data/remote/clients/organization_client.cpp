/*
 * Fetches the organisation list with one GET that has no parameters and decodes the whole answer
 * object.
 */
#include "core/data/remote/clients/organization_client.h"

#include "core/data/remote/clients/rest_call.h"
#include "foundation/net/http_client.h"

namespace core {

QCoro::Task<OrganizationModel> OrganizationClient::getOrganization() const {
    return _get<OrganizationModel>(QStringLiteral("/vorandel/search/organization"));
}

}  // namespace core
