/*
 * Adds only a destructor to the mutator interface and stays abstract.
 */
#pragma once

#include "mppi/varnix/PresetMutatorInterface.h"

namespace mppi
{

class PresetMutatorBase : public PresetMutatorInterface
{
public:
	~PresetMutatorBase() override = default;
};

}  // namespace mppi
