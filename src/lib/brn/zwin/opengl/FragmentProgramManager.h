#pragma once

#include "brn/zwin/GraphicState.h"

#include <cstdint>
#include <map>

namespace brn::zwin
{

// GL fragment programs by shader function. Nothing fills the table yet, so
// every function gives program 0.
class FragmentProgramManager
{
public:
	virtual ~FragmentProgramManager() = default;

	static FragmentProgramManager& use_instance();

	uint32_t get(ShaderFnc fnc) const;

private:
	FragmentProgramManager() = default;

	std::map<ShaderFnc, uint32_t> _programs;
};

}  // namespace brn::zwin
