#pragma once

// The holder of both sub-panels. Must be initialised before any modulated
// parameter is bound.
template <class L, class A>
class GuiModTpl
{
public:
	GuiModTpl() = default;
	GuiModTpl(GuiModTpl const&) = delete;
	GuiModTpl& operator=(GuiModTpl const&) = delete;
	virtual ~GuiModTpl() = default;

	template <class G>
	int init(G& gui)
	{
		_gui_lfo.init(gui);
		_gui_adsr.init(gui);
		return 0;
	}
	int build() { return 0; }
	void restore() {}

	L& use_gui_lfo() { return _gui_lfo; }
	L const& use_gui_lfo() const { return _gui_lfo; }
	A& use_gui_adsr() { return _gui_adsr; }
	A const& use_gui_adsr() const { return _gui_adsr; }

private:
	L _gui_lfo;
	A _gui_adsr;
};
