#pragma once

namespace mppi
{

class Vst2Plugin;

// A part of the VST 2 adapter that knows the adapter owning it.
class Vst2Component
{
public:
	Vst2Component() = default;
	virtual ~Vst2Component() = default;
	Vst2Component(Vst2Component const&) = delete;
	Vst2Component& operator=(Vst2Component const&) = delete;

	void set_plugin(Vst2Plugin& plugin);
	Vst2Plugin* use_plugin() { return _plugin_ptr; }
	Vst2Plugin const* use_plugin() const { return _plugin_ptr; }

protected:
	virtual void do_set_plugin(Vst2Plugin& /*plugin*/) {}

private:
	Vst2Plugin* _plugin_ptr = nullptr;
};

}  // namespace mppi
