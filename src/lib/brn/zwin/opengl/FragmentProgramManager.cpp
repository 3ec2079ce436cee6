/*
 * Looks up a GL program by shader function in one shared table, with 0 for a missing entry.
 */
#include "brn/zwin/opengl/FragmentProgramManager.h"

namespace brn::zwin
{

FragmentProgramManager& FragmentProgramManager::use_instance()
{
	static FragmentProgramManager instance;
	return instance;
}

uint32_t FragmentProgramManager::get(ShaderFnc fnc) const
{
	auto const it = _programs.find(fnc);
	return (it != _programs.end()) ? it->second : 0;
}

}  // namespace brn::zwin
