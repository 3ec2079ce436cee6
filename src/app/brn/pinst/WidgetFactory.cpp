/*
 * Translates a create command's code into the static make function for that widget kind. Nothing
 * is built here: the caller gets a function pointer and runs it with the engine, the reference and
 * the event.
 */
#include "brn/pinst/WidgetFactory.h"

#include "brn/pinst/WidgetButton.h"
#include "brn/pinst/WidgetClickZone.h"
#include "brn/pinst/WidgetFlipFlop.h"
#include "brn/pinst/WidgetImage.h"
#include "brn/pinst/WidgetLabel.h"
#include "brn/pinst/WidgetProgress.h"
#include "brn/pinst/WidgetScrollImage.h"
#include "brn/pinst/WidgetTextField.h"
#include "brn/pinst/WidgetWindow.h"

namespace brn::pinst
{

// One case per kind, kept apart so that kinds are added independently.
WidgetFactory::MakeFnc WidgetFactory::find(Engine::EventType code)
{
	// A wrong pairing would still compile, as the makers share one signature, but would misread
	// the event: the click zone pops four integers, the image a string and two integers.
	switch (code)
	{
	case Engine::EventType_GUI_CREATE_WINDOW:
		return &WidgetWindow::make;

	case Engine::EventType_GUI_CREATE_IMAGE:
		return &WidgetImage::make;

	case Engine::EventType_GUI_CREATE_CLICK_ZONE:
		return &WidgetClickZone::make;

	case Engine::EventType_GUI_CREATE_SCROLL_IMAGE:
		return &WidgetScrollImage::make;

	case Engine::EventType_GUI_CREATE_BUTTON:
		return &WidgetButton::make;

	case Engine::EventType_GUI_CREATE_FLIP_FLOP:
		return &WidgetFlipFlop::make;

	case Engine::EventType_GUI_CREATE_TEXT_INPUT:
		return &WidgetTextField::make;

	case Engine::EventType_GUI_CREATE_TEXT_LABEL:
		return &WidgetLabel::make;

	case Engine::EventType_GUI_CREATE_PROGRESS:
		return &WidgetProgress::make;

	default:
		// The caller must test for null before calling the result.
		return nullptr;
	}
}

}  // namespace brn::pinst
