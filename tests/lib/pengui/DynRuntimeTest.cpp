/*
 * Tests the run-time class system behind the Linux plug-in view: first DynRuntime alone, then the
 * view class that DynObjcPluginView builds on it. The runtime tests follow a class from generated
 * name through allocation, added members and registration to an instance that answers selectors.
 * The fixture tests send selectors to view objects and read the effect in the log and click arrays
 * of a control under a headless window. Both singletons are shared by the tests, so the registered
 * test class takes a generated name.
 */
#include "TestControls.h"

#include "pengui/CtrlGroupItem.h"
#include "pengui/headless/WindowImpl.h"
#include "pengui/linux/DynObjcPluginView.h"
#include "pengui/linux/DynRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

using pengui::Coord2D;
using pengui::DynArgs;
using pengui::DynObjcPluginView;
using pengui::DynRuntime;
using pengui::Rect;

namespace
{

bool is_upper_hex(std::string const& s)
{
	// The cast matters because isdigit is undefined for negative char values. An empty string
	// passes, so callers check the length first.
	return std::all_of(s.begin(), s.end(), [] (char c) {
		return std::isdigit((unsigned char) c) || (c >= 'A' && c <= 'F');
	});
}

TEST(DynRuntime, UniqueNamesHavePrefixAnd32HexDigits)
{
	std::set<std::string> seen;
	for (char const* prefix : { "PluginView_", "TargetAction_", "TextView_" })
	{
		for (int i = 0; i < 3; ++i)
		{
			std::string const name = DynRuntime::make_unique_name(prefix);
			std::string const p(prefix);
			// Fatal, because substr below throws when the name is shorter than its prefix. For
			// "TextView_" the size is 9 + 32 = 41.
			ASSERT_EQ(p.size() + 32, name.size()) << name;
			EXPECT_EQ(p, name.substr(0, p.size()));
			EXPECT_TRUE(is_upper_hex(name.substr(p.size()))) << name;
			EXPECT_TRUE(seen.insert(name).second) << name;
		}
	}
}

TEST(DynRuntime, ClassCreationRules)
{
	DynRuntime& rt = DynRuntime::use_instance();
	pengui::DynClass const* const view_ptr = rt.get_class("NSView");
	ASSERT_NE(nullptr, view_ptr);
	std::string const name = DynRuntime::make_unique_name("Test_");
	pengui::DynClass* const cls_ptr = rt.allocate_class_pair(view_ptr, name.c_str(), 0);
	ASSERT_NE(nullptr, cls_ptr);
	// Not usable before registration; the name is taken from allocation on.
	EXPECT_EQ(nullptr, rt.get_class(name.c_str()));
	EXPECT_EQ(nullptr, rt.allocate_class_pair(view_ptr, name.c_str(), 0));
	// This name is free, so the refusal comes from the superclass not being registered yet.
	EXPECT_EQ(nullptr, rt.allocate_class_pair(cls_ptr, "Test_child_of_unregistered", 0));
	EXPECT_TRUE(rt.add_ivar(*cls_ptr, "_a", 1, 0, "c"));
	EXPECT_TRUE(rt.add_ivar(*cls_ptr, "_p", 8, 3, "^v"));
	EXPECT_FALSE(rt.add_ivar(*cls_ptr, "_p", 8, 3, "^v"));
	// Alignment is given as a power of two: 3 means 1 << 3 = 8 bytes. The one-byte _a comes first,
	// so _p moves up to offset 8.
	EXPECT_EQ(8u, cls_ptr->find_ivar("_p")->offset);
	auto const imp = [] (pengui::DynObject&, DynArgs const& a) -> std::intptr_t { return a.id + 1; };
	EXPECT_TRUE(rt.add_method(*cls_ptr, "plusOne:", imp, "l@:l"));
	EXPECT_FALSE(rt.add_method(*cls_ptr, "plusOne:", imp, "l@:l"));
	rt.register_class_pair(*cls_ptr);
	EXPECT_EQ(cls_ptr, rt.get_class(name.c_str()));
	// Both names are new, so these refusals show that registration closes the class to additions.
	EXPECT_FALSE(rt.add_method(*cls_ptr, "late", imp, "v@:"));
	EXPECT_FALSE(rt.add_ivar(*cls_ptr, "_late", 4, 2, "i"));

	auto obj_ptr = rt.create_instance(*cls_ptr);
	DynArgs args;
	args.id = 41;
	EXPECT_EQ(42, obj_ptr->send("plusOne:", args));
	// An unanswered selector yields 0, which a caller cannot tell from a method that returned 0.
	EXPECT_EQ(0, obj_ptr->send("unknownSelector"));
	// Inherited from the base view.
	args.frame = Rect(1, 2, 3, 4);
	EXPECT_EQ(reinterpret_cast<std::intptr_t>(obj_ptr.get()), obj_ptr->send("initWithFrame:", args));
	EXPECT_EQ(Rect(1, 2, 3, 4), obj_ptr->_frame);

	EXPECT_THROW(rt.allocate_class_pair_or_throw(view_ptr, name, "Test"), std::runtime_error);
}

struct DynObjcPluginViewFixture : public ::testing::Test
{
	DynObjcPluginViewFixture()
	:	_ctrl(_log, "ctrl", Rect(0, 0, 100, 100))
	{
		_root.push_back(_ctrl);
		_win.set_ctrl_group_root(_root);
		_root.refresh_coord(Coord2D(0, 0));
		// Not ASSERT_EQ, which returns from the function and so cannot be used in a constructor.
		EXPECT_EQ(0, _win.open(nullptr));
		// Flushes the drawing caused by opening, so that each test starts with an empty log.
		_win.redraw_pending();
		_log.clear();
	}

	pengui_test::Log _log;
	pengui_test::LogControl _ctrl;
	pengui::CtrlGroupItem _root;
	// Declared last, so it is destroyed first, while the root and control it refers to still
	// exist.
	pengui::headless::WindowImpl _win { Coord2D(100, 100) };
};

TEST_F(DynObjcPluginViewFixture, OneClassPerProcessWithTheViewMethods)
{
	DynObjcPluginView& maker = DynObjcPluginView::use_instance();
	EXPECT_EQ(&maker, &DynObjcPluginView::use_instance());
	pengui::DynClass const* const cls_ptr = maker.get_class();
	ASSERT_NE(nullptr, cls_ptr);
	std::string const& name = cls_ptr->get_name();
	EXPECT_EQ(11u + 32u, name.size());
	EXPECT_EQ(std::string::npos, name.find('-'));
	EXPECT_EQ("NSView", cls_ptr->get_superclass()->get_name());
	EXPECT_EQ(cls_ptr, DynRuntime::use_instance().get_class(name.c_str()));

	auto const* ivar_ptr = cls_ptr->find_ivar("_win_ptr");
	ASSERT_NE(nullptr, ivar_ptr);
	EXPECT_EQ(8u, ivar_ptr->size);
	EXPECT_EQ(3, ivar_ptr->align_log2);
	char const* const selectors [] = {
		"initWithFrame:andWindow:", "fireTimer:", "initWithFrame:", "isFlipped", "drawRect:",
		"acceptsFirstResponder", "mouseDown:", "rightMouseDown:", "mouseUp:", "rightMouseUp:",
		"mouseMoved:", "mouseDragged:", "rightMouseDragged:", "scrollWheel:",
	};
	auto const& methods = cls_ptr->use_methods();
	// Fatal, because the loop indexes selectors by the number of methods.
	ASSERT_EQ(std::size(selectors), methods.size());
	for (std::size_t i = 0; i < methods.size(); ++i)
	{
		EXPECT_EQ(selectors [i], methods [i].selector);
	}
	// The indexes follow the selectors table: 3 is isFlipped. A type string gives the return type,
	// @ for self, : for the selector, then the arguments.
	EXPECT_EQ("c@:", methods [3].type);
	EXPECT_EQ("@@:{CGRect={CGPoint=dd}{CGSize=dd}}", methods [2].type);
	EXPECT_EQ("v@:@", methods [1].type);

	// Two windows in turn use the same class.
	auto a_ptr = maker.create_instance(Rect(0, 0, 10, 10), &_win);
	auto b_ptr = maker.create_instance(Rect(0, 0, 10, 10), &_win);
	EXPECT_EQ(&a_ptr->get_class(), &b_ptr->get_class());
	EXPECT_EQ(1, a_ptr->send("isFlipped"));
	EXPECT_EQ(1, a_ptr->send("acceptsFirstResponder"));
	EXPECT_EQ(&_win, DynObjcPluginView::get_window(*a_ptr));
	EXPECT_EQ(Rect(0, 0, 10, 10), a_ptr->_frame);
}

TEST_F(DynObjcPluginViewFixture, ViewForwardsToItsWindow)
{
	auto view_ptr = DynObjcPluginView::use_instance().create_instance(Rect(0, 0, 100, 100), &_win);
	DynArgs args;
	args.pos = Coord2D(10, 20);
	view_ptr->send("mouseDown:", args);
	view_ptr->send("mouseUp:", args);
	ASSERT_EQ(2u, _ctrl._click_pos_arr.size());
	EXPECT_EQ(Coord2D(10, 20), _ctrl._click_pos_arr [0]);
	EXPECT_NE(0, _ctrl._click_state_arr [0]);
	EXPECT_EQ(0, _ctrl._click_state_arr [1]);

	// drawRect: draws the rectangles being drawn, one call each, not its argument.
	_log.clear();
	// Three separate rectangles against one full-size argument: drawing the argument instead would
	// not give three redraws.
	view_ptr->_rects_being_drawn = { Rect(0, 0, 10, 10), Rect(20, 20, 30, 30), Rect(50, 50, 60, 60) };
	DynArgs draw_args;
	draw_args.frame = Rect(0, 0, 100, 100);
	view_ptr->send("drawRect:", draw_args);
	EXPECT_EQ(3, std::count_if(_log.begin(), _log.end(),
	                           [] (std::string const& s) { return s.find("ctrl:Redraw") == 0; }));
}

TEST_F(DynObjcPluginViewFixture, ViewWithoutWindowForwardsNothing)
{
	// Created without a window, while the fixture's window stays open so that a stray forward
	// would show in _ctrl.
	auto view_ptr = DynObjcPluginView::use_instance().create_instance();
	DynArgs args;
	args.frame = Rect(0, 0, 100, 100);
	EXPECT_NE(0, view_ptr->send("initWithFrame:", args));
	EXPECT_EQ(nullptr, DynObjcPluginView::get_window(*view_ptr));
	args.pos = Coord2D(10, 20);
	args.id = 1;
	view_ptr->send("fireTimer:", args);
	view_ptr->send("mouseDown:", args);
	view_ptr->_rects_being_drawn = { Rect(0, 0, 10, 10) };
	view_ptr->send("drawRect:", args);
	EXPECT_TRUE(_ctrl._click_pos_arr.empty());
	EXPECT_TRUE(_log.empty());
}

}  // namespace
