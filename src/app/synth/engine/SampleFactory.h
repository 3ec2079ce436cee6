#pragma once

#include "basic/BkgLoadObjFactoryInterface.h"

class SplPathTweakerInterface;

// Makes the loaded objects of the sample loader, each with the path tweaker.
class SampleFactory : public basic::BkgLoadObjFactoryInterface
{
public:
	explicit SampleFactory(SplPathTweakerInterface& tweaker) : _tweaker(tweaker) {}
	~SampleFactory() override = default;

	SampleFactory(SampleFactory const&) = delete;
	SampleFactory& operator=(SampleFactory const&) = delete;

private:
	// Null for a request that is not a sample request, or when making fails.
	basic::BkgLoadObjInterface* do_create(basic::BkgLoadObjInfoInterface& info) override;

	SplPathTweakerInterface& _tweaker;
};
