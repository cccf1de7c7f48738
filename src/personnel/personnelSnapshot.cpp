/*
 * Builds four requests for the employee snapshot, each from one date and a set of table flags. The
 * three for employees in service start from one helper; the one for retirees is put together
 * apart, since the helper's in-service rule and counting dates do not fit it.
 */
#include "personnel/personnelSnapshot.h"

namespace personnel::snapshot {

using company::snapshot::Request;
namespace service = company::snapshot;

namespace {

// Age and service at the date itself, of the employees whose retirement flag is off.
Request atTheDate(const QDate& date, unsigned tables) {
    Request r{date, service::Cutoff::OnOrBefore, date, date, {}, tables};
    r.inService = service::InServiceRule::FlagOff;
    return r;
}

}  // namespace

Request forOrganisationSearch(const QDate& date) {
    return atTheDate(date, service::InService | service::LatestTransfer | service::InForce);
}

Request forAgeSearch(const QDate& date) { return atTheDate(date, service::InService); }

Request forListedEmployees(const QDate& date) {
    Request r = atTheDate(date, service::InService | service::LatestTransfer | service::InForce);
    r.scope = service::Scope::Selection;
    r.organisationNames = true;
    return r;
}

Request forListedRetirees(const QDate& date) {
    Request r{date, service::Cutoff::OnOrBefore, {}, {}, {}, service::LatestTransfer | service::InForce};
    r.scope = service::Scope::Selection;
    // This build asks for no in-service table, so the rows in force must not be tied to it.
    r.inForceOfInService = false;
    r.organisationNames = true;
    return r;
}

}  // namespace personnel::snapshot
