/*
 * Tests how hidden parameters are registered, changed from either side and released again, with a
 * GUI manager that just records what it is told to show. The fixture registers three parameters
 * and keeps its own references to them. A change sent by the DSP or GUI command goes to the
 * parameter, whose observer counts it, and to the recorder if one is set on the main manager.
 */
#include "mppi/hidden/HPDspPart.h"
#include "mppi/hidden/HPGuiCmd.h"
#include "mppi/hidden/HPGuiMgrInterface.h"
#include "mppi/host/NotifiedInterface.h"
#include "mppi/params/ParamReserved.h"

#include "lib/mppi/support/DspStub.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace mppi;

namespace
{

class Part : public plx_test::DspStub, public HPDspPart
{
};

// Counts destructions so the test sees what the registry alone kept alive.
class CountedParam : public ParamReserved
{
public:
	explicit CountedParam(int& dtor_cnt) : _dtor_cnt(dtor_cnt) {}
	~CountedParam() override { ++_dtor_cnt; }
	int& _dtor_cnt;
};

class Observer : public NotifiedInterface
{
public:
	void notify(NotifierInterface&) override { ++_cnt; }
	int _cnt = 0;
};

// The editor's side: records what it was asked to show.
class GuiMgr : public HPGuiMgrInterface
{
public:
	explicit GuiMgr(HPMainMgrInterface& hub) : _hub(hub) {}
	// Kept in order of arrival, so a test can check both the order and the absence of repeats.
	void set_param(int index, float norm) override { _shown.emplace_back(index, norm); }
	int get_nbr_param() const override { return _hub.get_nbr_param(); }
	NormalizedParamInterface& use_param_ref(int index) override { return _hub.use_param_ref(index); }
	const NormalizedParamInterface& use_param_ref(int index) const override { return _hub.use_param_ref(index); }

	HPMainMgrInterface& _hub;
	std::vector<std::pair<int, float>> _shown;
};

class HPLayerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		for (int k = 0; k < 3; ++k)
		{
			basic::SharedPtr<NormalizedParamInterface> p(new CountedParam(_dtor_cnt));
			p->set_observer(&_obs[k]);
			_part.use_hp_dsp_mgr().register_param(p);
			// A second reference held by the test: emptying the registry does not destroy the
			// parameter until this one is dropped too.
			_params.push_back(p);
		}
		ASSERT_EQ(0, _part.init_hp());
	}

	// Declared before the part and _params, since dying parameters still write to it.
	int _dtor_cnt = 0;
	Observer _obs[3];
	Part _part;
	std::vector<basic::SharedPtr<NormalizedParamInterface>> _params;
};

TEST_F(HPLayerTest, RegistrationOrderGivesTheIndices)
{
	EXPECT_EQ(3, _part.use_hp_main_mgr().get_nbr_param());
	for (int k = 0; k < 3; ++k)
	{
		EXPECT_EQ(_params[size_t(k)].get(), &_part.use_hp_dsp_mgr().use_param_ref(k));
	}
	// The same object twice counts twice.
	_part.use_hp_dsp_mgr().register_param(_params[0]);
	EXPECT_EQ(4, _part.use_hp_dsp_cmd().get_nbr_param());
	EXPECT_EQ(_params[0].get(), &_part.use_hp_main_mgr().use_param_ref(3));
}

TEST_F(HPLayerTest, DspChangeWithoutEditorReachesOnlyTheParameter)
{
	_part.use_hp_dsp_cmd().set_param(1, 0.25f);
	EXPECT_FLOAT_EQ(0.25f, _params[1]->get_norm_val());
	EXPECT_EQ(1, _obs[1]._cnt);
	EXPECT_EQ(0, _obs[0]._cnt + _obs[2]._cnt);
}

TEST_F(HPLayerTest, ChangeFromEitherSideReachesBothOnce)
{
	GuiMgr gui(_part.use_hp_main_mgr());
	HPGuiCmd gui_cmd;
	_part.use_hp_main_mgr().set_gui_mgr(gui);
	gui_cmd.set_main_mgr(_part.use_hp_main_mgr());

	gui_cmd.set_param(2, 0.5f);
	_part.use_hp_dsp_cmd().set_param(0, 0.75f);

	EXPECT_EQ(1, _obs[2]._cnt);
	EXPECT_EQ(1, _obs[0]._cnt);
	EXPECT_FLOAT_EQ(0.5f, _params[2]->get_norm_val());
	EXPECT_FLOAT_EQ(0.75f, _params[0]->get_norm_val());
	// Index 2 comes first because the GUI change was made first; a value shown twice would add an
	// entry and fail.
	const std::vector<std::pair<int, float>> expected { { 2, 0.5f }, { 0, 0.75f } };
	EXPECT_EQ(expected, gui._shown);
	EXPECT_EQ(3, gui_cmd.get_nbr_param());

	// A closed editor is told nothing more.
	_part.use_hp_main_mgr().clear_gui_mgr();
	_part.use_hp_dsp_cmd().set_param(1, 1.0f);
	EXPECT_EQ(2u, gui._shown.size());
	EXPECT_FLOAT_EQ(1.0f, _params[1]->get_norm_val());
}

TEST_F(HPLayerTest, HubRefusesIndicesOutsideTheRegistry)
{
	GuiMgr gui(_part.use_hp_main_mgr());
	_part.use_hp_main_mgr().set_gui_mgr(gui);
	// Just below the range, just past the last index 2, and far beyond it.
	for (int index : { -1, 3, 1 << 30 })
	{
		_part.use_hp_dsp_cmd().set_param(index, 0.5f);
	}
	EXPECT_TRUE(gui._shown.empty());
	EXPECT_EQ(0, _obs[0]._cnt + _obs[1]._cnt + _obs[2]._cnt);
}

TEST_F(HPLayerTest, RestoreReleasesWhatOnlyTheRegistryHeld)
{
	// Parameter 2 now lives by the registry's reference alone, so the counter stays 0 until
	// restore_hp and then goes to 1; the other two survive through _params.
	_params.pop_back();
	EXPECT_EQ(0, _dtor_cnt);
	_part.restore_hp();
	EXPECT_EQ(0, _part.use_hp_main_mgr().get_nbr_param());
	EXPECT_EQ(1, _dtor_cnt);
	// Registration works again and starts from 0.
	_part.use_hp_dsp_mgr().register_param(_params[1]);
	EXPECT_EQ(_params[1].get(), &_part.use_hp_main_mgr().use_param_ref(0));
}

}  // namespace
