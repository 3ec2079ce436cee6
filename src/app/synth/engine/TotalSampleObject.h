#pragma once

#include "synth/engine/SampleFactory.h"

#include "dsp/SplLoadMono.h"

class SplPathTweakerInterface;

// The sample loader with its factory, shared by the audio-side store and the
// background part. Port 0 is the background part's; port 1 is unused.
class TotalSampleObject
{
public:
	static constexpr int NBR_PORTS = 2;
	static constexpr int MAX_LOADS_PER_PASS = 2;

	explicit TotalSampleObject(SplPathTweakerInterface& tweaker);
	virtual ~TotalSampleObject() = default;

	TotalSampleObject(TotalSampleObject const&) = delete;
	TotalSampleObject& operator=(TotalSampleObject const&) = delete;

	dsp::SplLoadMono& use_spl_loader() { return _loader; }
	dsp::SplLoadMono const& use_spl_loader() const { return _loader; }
	SampleFactory& use_factory() { return _factory; }

private:
	// The loader only keeps the factory's address while the factory is built.
	dsp::SplLoadMono _loader;
	SampleFactory _factory;
};
