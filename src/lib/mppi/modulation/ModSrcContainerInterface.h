#pragma once

namespace mppi
{

class ModSrc;

// An owner of numbered modulation sources.
class ModSrcContainerInterface
{
public:
	virtual ~ModSrcContainerInterface() = default;

	virtual int get_nbr_src() const = 0;
	virtual const ModSrc& use_src(int index) const = 0;
	virtual ModSrc& use_src(int index) = 0;
};

}  // namespace mppi
