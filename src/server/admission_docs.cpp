/*
 * Renders an admission table as one Markdown string of three tables: the allowances, what requests
 * and link operations pay, and the limits. It checks nothing and changes nothing, so the text is
 * only as right as the table it is given. Rates are printed in the wording that was kept when the
 * settings were read, not worked out again from tokens a second.
 */
#include "server/admission.hpp"

#include <fmt/format.h>

namespace hw::server {

std::string describeAdmission(const AdmissionTable& table) {
    std::string text = fmt::format(
        "A network is the first {} bits of an IPv4 address and the first {} of an IPv6 one.\n\n"
        "| Allowance | Counts | Whose, and how many | Protects |\n|---|---|---|---|\n",
        table.networks.ipv4, table.networks.ipv6);
    // Allowances come in the order in which they were read; the owners within one come in the
    // order of the enum, since shownRates is a map keyed by it.
    for (const AdmissionTable::Allowance& allowance : table.allowances) {
        std::vector<std::string> whose;
        for (const auto& [owner, shown] : allowance.shownRates) {
            // The enum's value is the index, so kOwnerNames must keep the order of Owner or a rate
            // would be shown for the wrong owner.
            whose.push_back(fmt::format("{}: {}", kOwnerNames[static_cast<int>(owner)].shown, shown));
            if (owner == Owner::Everyone && allowance.turnSeconds > 0)
                whose.back() += fmt::format(
                    ", taken in turns by network and, within one, by address block, the one that has been served "
                    "least lately first, each waiting {} s at most",
                    allowance.turnSeconds);
        }
        // An allowance without its own refusal adds nothing here, which leaves the usual TOO_MANY
        // unsaid.
        std::string refusal = allowance.refusalSubject.empty()
                                  ? std::string()
                                  : fmt::format(" (refused with `{}`)", allowance.refusalWord);
        // This note shares the string of the refusal because both end up in the column of owners,
        // after the rates.
        if (allowance.overTheNetworkOnly) refusal += "; links over the network only";
        text += fmt::format("| `{}` | {} | {}{} | {} |\n", allowance.name,
                            allowance.unit.empty() ? "requests" : allowance.unit, fmt::join(whose, "; "), refusal,
                            allowance.protects);
    }

    text += "\n| Requests | What each costs |\n|---|---|\n";
    const auto costText = [](const AdmissionTable::Cost& cost) {
        switch (cost.when) {
            case AdmissionTable::When::Answer: return fmt::format("`{}`: the bytes of its answer", cost.allowance);
            case AdmissionTable::When::RequestBytes: return fmt::format("`{}`: its own bytes", cost.allowance);
            case AdmissionTable::When::Check:
                return fmt::format("`{}`: one for each password check, by the account checked", cost.allowance);
            case AdmissionTable::When::ToOthers:
                return fmt::format("`{}`: each message that it makes the server send to other players", cost.allowance);
            case AdmissionTable::When::AfterChecks:
                return fmt::format("`{}`: one, once the checks that cost nothing have passed", cost.allowance);
            case AdmissionTable::When::ByTeam:
                return fmt::format("`{}`: one, from the bucket of the team that it speaks to", cost.allowance);
            // Only a cost taken up front has a number worth showing, so it leaves the switch: an
            // amount of 2 from "requests" is shown as that name and 2.
            case AdmissionTable::When::Before: break;
        }
        return fmt::format("`{}`: {}", cost.allowance, cost.amount);
    };
    for (const AdmissionTable::Group& group : table.requests) {
        std::vector<std::string> kinds, costs;
        for (const std::string& kind : group.kinds) kinds.push_back(fmt::format("`{}`", kind));
        for (const AdmissionTable::Cost& cost : group.costs) costs.push_back(costText(cost));
        text += fmt::format("| {} | {} |\n", fmt::join(kinds, ", "),
                            costs.empty() ? "nothing" : fmt::format("{}", fmt::join(costs, "; ")));
    }
    const auto operations = [&](const char* what, const auto& entries) {
        for (const auto& [operation, costs] : entries) {
            std::vector<std::string> shown;
            for (const AdmissionTable::OperationCost& cost : costs) {
                // A cost read from the settings has either a price for each byte or a price for
                // each time, the other being 0, so perByte alone tells which to show.
                shown.push_back(cost.perByte > 0 ? fmt::format("`{}`: its bytes", cost.allowance)
                                                 : fmt::format("`{}`: {}", cost.allowance, cost.each));
            }
            text += fmt::format("| {} `{}` | {} |\n", what, operation, fmt::join(shown, "; "));
        }
    };
    // These rows continue the table of requests, so they must be added before the heading of the
    // limits starts a new one.
    operations("relay", table.relay);
    operations("link", table.connections);

    text += "\n| Limit | Most | Protects |\n|---|---|---|\n";
    // A map holds the limits, so they are listed by name and not in the order of the settings.
    for (const auto& [name, limit] : table.limits)
        text += fmt::format("| `{}` | {} | {} |\n", name, limit.most, limit.protects);
    return text;
}

}  // namespace hw::server
