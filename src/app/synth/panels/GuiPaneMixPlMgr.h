#pragma once

namespace pengui
{
class PicLayer;
}

// Holds the oscillator pane's mixer picture. Nothing passes it levels, so
// the picture keeps the layers its skin gives it.
class GuiPaneMixPlMgr
{
public:
	GuiPaneMixPlMgr() = default;
	GuiPaneMixPlMgr(GuiPaneMixPlMgr const&) = delete;
	GuiPaneMixPlMgr& operator=(GuiPaneMixPlMgr const&) = delete;
	virtual ~GuiPaneMixPlMgr() = default;

	void init(pengui::PicLayer& layer) { _layer_ptr = &layer; }
	pengui::PicLayer* use_layer() const { return _layer_ptr; }

private:
	pengui::PicLayer* _layer_ptr = nullptr;
};
