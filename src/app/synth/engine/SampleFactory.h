#pragma once

#include "basic/BkgLoadObjFactoryInterface.h"

#include <string>

class SplPathTweakerInterface;

// Makes the loaded objects of the sample loader, each with the path tweaker.
class SampleFactory : public basic::BkgLoadObjFactoryInterface
{
public:
	explicit SampleFactory(SplPathTweakerInterface& tweaker) : _tweaker(tweaker) {}
	~SampleFactory() override = default;

	SampleFactory(SampleFactory const&) = delete;
	SampleFactory& operator=(SampleFactory const&) = delete;

	// The shipped levels every object made from now on looks for (system
	// form); set before the loader runs.
	void set_mip_dir(std::string const& dir) { _mip_dir = dir; }
	std::string const& get_mip_dir() const { return _mip_dir; }

private:
	// Null for a request that is not a sample request, or when making fails.
	basic::BkgLoadObjInterface* do_create(basic::BkgLoadObjInfoInterface& info) override;

	SplPathTweakerInterface& _tweaker;
	std::string _mip_dir;
};
