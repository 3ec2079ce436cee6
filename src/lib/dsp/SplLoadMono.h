#pragma once

#include "basic/BkgLoader.h"

namespace dsp
{

// Background loader of mono sample channels: the generic loader with the
// engine's factory attached. process() runs on the thread that owns it (the
// host's main thread, from the plug-in's timer); clients talk to it only
// through their ports.
class SplLoadMono
{
public:
	// The factory must outlive the loader.
	SplLoadMono(int nbr_ports, basic::BkgLoadObjFactoryInterface& factory);
	virtual ~SplLoadMono() = default;

	SplLoadMono(SplLoadMono const&) = delete;
	SplLoadMono& operator=(SplLoadMono const&) = delete;

	// index in [0, nbr_ports), not checked.
	basic::BkgLoadBidiPort& use_port(int index) { return _loader.use_port(index); }
	basic::BkgLoadBidiPort const& use_port(int index) const { return _loader.use_port(index); }

	void set_max_op_per_process(int nbr) { _loader.set_max_op_per_process(nbr); }
	void process() { _loader.process(); }
	bool is_idle() const { return _loader.is_idle(); }

private:
	basic::BkgLoader _loader;
	basic::BkgLoadObjFactoryInterface& _factory;
};

}  // namespace dsp
