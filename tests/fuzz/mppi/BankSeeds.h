#pragma once

#include "fuzz/FuzzTarget.h"

namespace mppi
{
class BankManager;
}

namespace plx_fuzz
{

// Banks as the bank targets start from and compare.
mppi::BankManager make_bank(int nbr_prog, int nbr_param, char const* prefix_0, long nbr_extra = 0);
// The bank's image; empty when the bank cannot make one.
Bytes image_of_bank(mppi::BankManager const& bank);

}  // namespace plx_fuzz
