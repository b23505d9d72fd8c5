// The stake-out reports: the header that heads each of them (with the drawing and date
// line once per run), the entries, their routing to screen, report file and printer with
// the screen's paging, and the radial, distance-limited and consecutive reports. Curve
// staking builds a stake list and hands it to radial_report.
#pragma once

#include <string>

#include "stakeout/stake_session.h"

namespace cogo::stake {

// The header record of a node: name, description and elevation centred (a long station
// name keeps its length), its coordinates in survey (`survey` true) or drawing units.
header_point header_of(const stake_session& s, const stake_node& n, bool survey = true);

// The node's name up to its first blank, as the messages show it.
std::string up_to_blank(const std::string& name);

// Each report consumes the list from its head and leaves it empty.
void radial_report(stake_session& s, stake_list& list);
void radius_report(stake_session& s, stake_list& list);
// Asks for its stake numbers itself, after the occupied point and backsight.
void consecutive_report(stake_session& s, stake_list& list);

}  // namespace cogo::stake
