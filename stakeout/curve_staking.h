// Curve staking: the stake list of a curve's full stations, additional stations and P.T.,
// reported by radial_report from an occupied point or by offsets from the tangent.
#pragma once

#include "stakeout/stake_session.h"

namespace cogo::stake {

// Asks for the curve's points and stations, builds the list and reports it; a missing
// point, a zero radius or a zero included angle ends the option with a message.
void curve_staking(stake_session& s, stake_list& list);

}  // namespace cogo::stake
