/*
 * Tests a loader that serves keyed objects to client ports through pairs of message rings. A test
 * pushes requests on a port's client-to-server ring, calls process(), then pops the answers from
 * the opposite ring and compares them with an expected list. The fake objects and their factory
 * write to a journal shared through the fixture, which shows the work done behind the answers and
 * its order. Popping empties a ring, so each check sees only what came since the one before.
 */
#include "basic/BkgLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using basic::BkgLoadMsg;
using basic::BkgLoadObjInterface;
using State = BkgLoadObjInterface::State;

// What a client asks for: the key, and whether the next load will succeed.
class FakeInfo : public basic::BkgLoadObjInfoInterface
{
public:
	// With async set, a load stops at LOADING until the test calls finish() on the object;
	// otherwise it ends inside do_load().
	FakeInfo(long key, bool good, bool async = false) : _key(key), _good(good), _async(async) {}
	bool is_good() const { return _good; }
	bool is_async() const { return _async; }
private:
	long do_get_key() const override { return _key; }
	long _key;
	bool _good;
	bool _async;
};

// What the fake objects did, in order, and how many of them exist now. Objects hold a reference to
// it and write to it even while being destroyed, so it must outlive them.
struct Journal
{
	std::vector<std::string> _event_list;
	int _nbr_alive = 0;
};

// An object whose load ends as its info says: at once or on finish(), in success or failure.
// Constructor and destructor keep the count of living objects, which lets a test see that the
// loader has really deleted one.
class FakeObj : public BkgLoadObjInterface
{
public:
	FakeObj(FakeInfo const& info, Journal& journal)
	:	_key(info.get_key()), _good(info.is_good()), _async(info.is_async()), _journal(journal)
	{
		++_journal._nbr_alive;
	}
	~FakeObj() override
	{
		--_journal._nbr_alive;
		_journal._event_list.push_back("destroy " + std::to_string(_key));
	}
	// Handle: the object's own address, as a sample store would give its data.
	void* handle() { return this; }
	// Ends a load that was only started.
	void finish() { _state = _good ? State_AVAILABLE : State_FAILED; }

private:
	long do_get_key() const override { return _key; }
	// Takes over only the success flag; the key and the async flag stay as constructed. The cast
	// holds because these tests pass no info type but FakeInfo.
	void do_change_loading_info(basic::BkgLoadObjInfoInterface& info) override
	{
		_good = static_cast<FakeInfo&>(info).is_good();
		_journal._event_list.push_back("change " + std::to_string(_key));
	}
	State do_get_state() const override { return _state; }
	void* do_get_handle() override { return this; }
	// A synchronous load goes straight from MISSING to its final state, so the LOADING answer that
	// the tests expect comes from the loader and not from this object.
	void do_load() override
	{
		_journal._event_list.push_back("load " + std::to_string(_key));
		if (_async)
		{
			_state = State_LOADING;
		}
		else
		{
			finish();
		}
	}

	long _key;
	bool _good;
	bool _async;
	State _state = State_MISSING;
	Journal& _journal;
};

class FakeFactory : public basic::BkgLoadObjFactoryInterface
{
public:
	explicit FakeFactory(Journal& journal) : _journal(journal) {}
	// Last object made for each key, not owned here. An entry stays after the loader has destroyed
	// its object, so a pointer may be followed only while that object lives.
	std::map<long, FakeObj*> _made;
	// Makes do_create() return null, as a factory that cannot build the object would.
	bool _give_null = false;
private:
	BkgLoadObjInterface* do_create(basic::BkgLoadObjInfoInterface& info) override
	{
		if (_give_null)
		{
			return nullptr;
		}
		// Nothing here deletes the object: the loader owns it from the return on.
		auto* obj = new FakeObj(static_cast<FakeInfo&>(info), _journal);
		_made[info.get_key()] = obj;
		_journal._event_list.push_back("create " + std::to_string(info.get_key()));
		return obj;
	}
	Journal& _journal;
};

// One answer as the test reads it.
struct Answer
{
	int _type;
	long _key;
	// Ready answers put State(-2) here, since no state is read from that message.
	State _state;
	void* _handle;

	bool operator==(Answer const&) const = default;
};

// Lets the test library print whole answers when two lists differ.
std::ostream& operator<<(std::ostream& os, Answer const& a)
{
	return os << "{type " << a._type << " key " << a._key << " state " << a._state << " handle " << a._handle << "}";
}

class BkgLoaderTest : public ::testing::Test
{
protected:
	BkgLoaderTest() { _loader.attach_loader_factory(_factory); }

	// ASSERT_TRUE leaves only this helper when the ring is full; the calling test goes on with its
	// failure recorded.
	void use(int port, FakeInfo& info, basic::BkgLoadTag tag = 0) { ASSERT_TRUE(cli(port).push(BkgLoadMsg::make_cli_use(info, tag))); }
	void release(int port, long key) { ASSERT_TRUE(cli(port).push(BkgLoadMsg::make_cli_release(key))); }
	void ask_state(int port, long key) { ASSERT_TRUE(cli(port).push(BkgLoadMsg::make_cli_get_state_obj(key))); }

	basic::BkgLoadBidiPort::Fifo& cli(int port) { return _loader.use_port(port).use_cli_to_svr(); }

	// Empties the port's answer ring into a comparable list. Tags are left out; tags() reads those
	// from the same ring, so for one batch of answers a test can call only one of the two.
	std::vector<Answer> answers(int port)
	{
		std::vector<Answer> list;
		BkgLoadMsg msg;
		while (_loader.use_port(port).use_svr_to_cli().pop(msg))
		{
			switch (msg._type)
			{
			case BkgLoadMsg::Type_SVR_USE_ACK:
				list.push_back({ msg._type, msg._content._svr_use_ack._key, msg._content._svr_use_ack._state, msg._content._svr_use_ack._handle });
				break;
			case BkgLoadMsg::Type_SVR_STATE_OBJ:
				list.push_back({ msg._type, msg._content._svr_state_obj._key, msg._content._svr_state_obj._state, nullptr });
				break;
			case BkgLoadMsg::Type_SVR_READY:
				// -2 lies outside the -1 to 3 that name states, so a ready answer cannot equal one
				// with a real state. ready() below must use the same number.
				list.push_back({ msg._type, msg._content._svr_ready._key, State(-2), msg._content._svr_ready._handle });
				break;
			default:
				ADD_FAILURE() << "unexpected kind " << msg._type;
			}
		}
		return list;
	}

	// The kind and tag of each answer.
	std::vector<std::pair<int, basic::BkgLoadTag>> tags(int port)
	{
		std::vector<std::pair<int, basic::BkgLoadTag>> list;
		BkgLoadMsg msg;
		while (_loader.use_port(port).use_svr_to_cli().pop(msg))
		{
			// Anything that is neither an acknowledgement nor a ready message is read as a state
			// message; unlike answers(), no other kind is reported here.
			const basic::BkgLoadTag tag = (msg._type == BkgLoadMsg::Type_SVR_USE_ACK) ? msg._content._svr_use_ack._tag
				: (msg._type == BkgLoadMsg::Type_SVR_READY) ? msg._content._svr_ready._tag : msg._content._svr_state_obj._tag;
			list.emplace_back(msg._type, tag);
		}
		return list;
	}

	static Answer ack(long key, State s, void* h = nullptr) { return { BkgLoadMsg::Type_SVR_USE_ACK, key, s, h }; }
	static Answer state(long key, State s) { return { BkgLoadMsg::Type_SVR_STATE_OBJ, key, s, nullptr }; }
	static Answer ready(long key, void* h) { return { BkgLoadMsg::Type_SVR_READY, key, State(-2), h }; }

	// The swap leaves the journal empty, so the next call returns only newer events.
	std::vector<std::string> take_events()
	{
		std::vector<std::string> list;
		list.swap(_journal._event_list);
		return list;
	}

	// The order of these members matters: they are destroyed in reverse, so the loader deletes its
	// objects while the journal they write to still exists.
	Journal _journal;
	FakeFactory _factory { _journal };
	basic::BkgLoader _loader { 2 };
};

using Events = std::vector<std::string>;
using Answers = std::vector<Answer>;

TEST_F(BkgLoaderTest, a_first_use_is_acknowledged_loaded_and_announced_in_the_same_pass)
{
	FakeInfo info(5, true);
	use(0, info);
	_loader.process();

	// The handle can be looked up only now, because the factory makes the object during process().
	void* h = _factory._made.at(5)->handle();
	// The acknowledgement gives the state at the time of the request, hence MISSING, although the
	// same pass goes on to load the object.
	EXPECT_EQ((Answers { ack(5, BkgLoadObjInterface::State_MISSING), state(5, BkgLoadObjInterface::State_LOADING), ready(5, h) }), answers(0));
	EXPECT_EQ((Events { "create 5", "load 5" }), take_events());
	EXPECT_TRUE(answers(1).empty());

	// Used again when available: answered at once with the handle, nothing loaded.
	use(1, info);
	_loader.process();
	EXPECT_EQ((Answers { ack(5, BkgLoadObjInterface::State_AVAILABLE, h) }), answers(1));
	EXPECT_TRUE(take_events().empty());

	ask_state(1, 5);
	ask_state(0, 99);  // no such key: no answer
	_loader.process();
	EXPECT_EQ((Answers { state(5, BkgLoadObjInterface::State_AVAILABLE) }), answers(1));
	EXPECT_TRUE(answers(0).empty());
}

// Both requests are read before the load starts, so both ports are told MISSING, and one load then
// serves the two of them.
TEST_F(BkgLoaderTest, two_ports_share_one_object_and_one_load)
{
	FakeInfo info(3, true);
	use(0, info);
	use(1, info);
	_loader.process();
	void* h = _factory._made.at(3)->handle();
	const Answers tail { state(3, BkgLoadObjInterface::State_LOADING), ready(3, h) };
	EXPECT_EQ((Answers { ack(3, BkgLoadObjInterface::State_MISSING), tail[0], tail[1] }), answers(0));
	EXPECT_EQ((Answers { ack(3, BkgLoadObjInterface::State_MISSING), tail[0], tail[1] }), answers(1));
	EXPECT_EQ((Events { "create 3", "load 3" }), take_events());

	// The object lives while one port still uses it.
	release(0, 3);
	_loader.process();
	EXPECT_EQ(1, _journal._nbr_alive);
	ask_state(0, 3);  // port 0 is no longer a client: ignored
	release(1, 3);
	_loader.process();
	EXPECT_TRUE(answers(0).empty());
	EXPECT_EQ(0, _journal._nbr_alive);
	EXPECT_TRUE(_loader.use_table().empty());
}

// The second use adds no client, so a single release is enough to let the object go. Uses are not
// counted.
TEST_F(BkgLoaderTest, two_uses_from_one_port_make_one_client)
{
	FakeInfo info(8, true);
	use(0, info);
	use(0, info);
	_loader.process();
	EXPECT_EQ(1u, _loader.use_table().at(8).use_client_list().size());
	release(0, 8);
	_loader.process();
	EXPECT_EQ(0, _journal._nbr_alive);
}

// Requests are handled before loads, so the object is made and dropped again without loading. The
// acknowledgement was already sent and still arrives.
TEST_F(BkgLoaderTest, a_use_then_release_in_one_call_loads_nothing_and_leaves_no_entry)
{
	FakeInfo info(4, true);
	use(0, info);
	release(0, 4);
	_loader.process();
	EXPECT_EQ((Events { "create 4", "destroy 4" }), take_events());
	EXPECT_TRUE(_loader.use_table().empty());
	EXPECT_EQ((Answers { ack(4, BkgLoadObjInterface::State_MISSING) }), answers(0));
}

// An object without clients is removed only after the waiting requests have been read. The release
// empties the client list, the use fills it again, and no "destroy" appears.
TEST_F(BkgLoaderTest, a_release_then_new_use_in_one_call_keeps_the_object)
{
	FakeInfo info(4, true);
	use(0, info);
	_loader.process();
	// Throws away the answers of the first pass.
	answers(0);
	release(0, 4);
	use(0, info);
	_loader.process();
	EXPECT_EQ((Events { "create 4", "load 4" }), take_events());
	EXPECT_EQ(1, _journal._nbr_alive);
}

// Creation follows the order of the requests, 30, 10, 20, while loading follows the keys. With the
// initial limit of one load per pass, three passes load 10, 20 and 30, and a fourth finds nothing
// to do.
TEST_F(BkgLoaderTest, loads_per_pass_are_limited_and_go_by_ascending_key)
{
	FakeInfo i30(30, true), i10(10, true), i20(20, true);
	use(0, i30);
	use(0, i10);
	use(0, i20);
	_loader.process();
	EXPECT_EQ((Events { "create 30", "create 10", "create 20", "load 10" }), take_events());
	_loader.process();
	EXPECT_EQ((Events { "load 20" }), take_events());
	_loader.process();
	EXPECT_EQ((Events { "load 30" }), take_events());
	_loader.process();
	EXPECT_TRUE(take_events().empty());

	FakeInfo i40(40, true), i50(50, true), i60(60, true);
	_loader.set_max_op_per_process(2);
	use(0, i60);
	use(0, i50);
	use(0, i40);
	_loader.process();
	// With a limit of two, this pass loads 40 and 50 and leaves 60 waiting.
	EXPECT_EQ((Events { "create 60", "create 50", "create 40", "load 40", "load 50" }), take_events());
}

// The limit holds back loads only: the request is still acknowledged, and the entry keeps waiting.
// Raising the limit is enough to start the load, with no new request from the client.
TEST_F(BkgLoaderTest, a_limit_of_zero_does_nothing_in_the_load_pass)
{
	_loader.set_max_op_per_process(0);
	FakeInfo info(1, true);
	use(0, info);
	_loader.process();
	EXPECT_EQ((Answers { ack(1, BkgLoadObjInterface::State_MISSING) }), answers(0));
	EXPECT_TRUE(_loader.use_table().at(1).is_waiting_to_be_loaded());
	_loader.set_max_op_per_process(1);
	_loader.process();
	EXPECT_EQ((Answers { state(1, BkgLoadObjInterface::State_LOADING), ready(1, _factory._made.at(1)->handle()) }), answers(0));
}

TEST_F(BkgLoaderTest, a_load_that_ends_later_is_announced_in_a_later_pass)
{
	FakeInfo info(6, true, true);
	use(0, info);
	_loader.process();
	EXPECT_EQ((Answers { ack(6, BkgLoadObjInterface::State_MISSING), state(6, BkgLoadObjInterface::State_LOADING) }), answers(0));

	// A new client of a loading object is not loaded again and hears the end too.
	use(1, info);
	_loader.process();
	EXPECT_EQ((Answers { ack(6, BkgLoadObjInterface::State_LOADING) }), answers(1));
	EXPECT_TRUE(answers(0).empty());

	FakeObj& obj = *_factory._made.at(6);
	// Changes the object's state without telling the loader, which finds out by looking at it in
	// the next process().
	obj.finish();
	_loader.process();
	EXPECT_EQ((Answers { ready(6, obj.handle()) }), answers(0));
	EXPECT_EQ((Answers { ready(6, obj.handle()) }), answers(1));
	EXPECT_EQ((Events { "create 6", "load 6" }), take_events());
	_loader.process();
	EXPECT_TRUE(answers(0).empty());
}

// A client that asks again tells the answers to its newest request by their
// tag: the acknowledgement carries its request's, every later answer the
// port's newest, whatever another port asked with.
TEST_F(BkgLoaderTest, answers_carry_the_tag_of_the_ports_newest_request)
{
	using Tags = std::vector<std::pair<int, basic::BkgLoadTag>>;
	constexpr int ACK = BkgLoadMsg::Type_SVR_USE_ACK;
	constexpr int STATE = BkgLoadMsg::Type_SVR_STATE_OBJ;
	constexpr int READY = BkgLoadMsg::Type_SVR_READY;
	// An asynchronous object, so that the load spans several passes and answers with different
	// tags can be told apart.
	FakeInfo info(6, true, true);
	use(0, info, 3);
	use(0, info, 4);
	use(1, info, 9);
	_loader.process();
	// Port 0 asked twice and gets two acknowledgements, tagged 3 and 4, but one LOADING message,
	// tagged 4. The 9 of port 1 does not touch it.
	EXPECT_EQ((Tags { { ACK, 3 }, { ACK, 4 }, { STATE, 4 } }), tags(0));
	EXPECT_EQ((Tags { { ACK, 9 }, { STATE, 9 } }), tags(1));

	use(0, info, 5);
	_factory._made.at(6)->finish();
	ask_state(1, 6);
	_loader.process();
	EXPECT_EQ((Tags { { ACK, 5 }, { READY, 5 } }), tags(0));
	// The answer to the state request comes before the ready message, because requests are read
	// before the end of a load is announced.
	EXPECT_EQ((Tags { { STATE, 9 }, { READY, 9 } }), tags(1));

	// Released and asked again: the new request's tag from then on.
	release(0, 6);
	use(0, info, 7);
	ask_state(0, 6);
	_loader.process();
	// The object is already loaded, so the acknowledgement tells the client so and no ready
	// message follows. The state message here only answers ask_state().
	EXPECT_EQ((Tags { { ACK, 7 }, { STATE, 7 } }), tags(0));
}

// A failure is told by a state message, and a ready message is sent only on success. A new use of
// a failed object loads the same object again, which is why no second "create" is expected.
TEST_F(BkgLoaderTest, a_failed_object_is_reported_and_retried_with_the_new_info)
{
	FakeInfo bad(7, false);
	use(0, bad);
	_loader.process();
	EXPECT_EQ((Answers { ack(7, BkgLoadObjInterface::State_MISSING), state(7, BkgLoadObjInterface::State_LOADING), state(7, BkgLoadObjInterface::State_FAILED) }), answers(0));
	EXPECT_EQ((Events { "create 7", "load 7" }), take_events());

	// Two retries before the load pass: the info changes once only.
	_loader.set_max_op_per_process(0);
	FakeInfo good(7, true);
	use(0, good);
	// This info says the load will fail. Were it to replace the good one that came first, the load
	// below would fail again.
	use(1, bad);
	_loader.process();
	EXPECT_EQ((Events { "change 7" }), take_events());
	_loader.set_max_op_per_process(1);
	_loader.process();
	EXPECT_EQ((Events { "load 7" }), take_events());
	void* h = _factory._made.at(7)->handle();
	EXPECT_EQ((Answers { ack(7, BkgLoadObjInterface::State_FAILED), state(7, BkgLoadObjInterface::State_LOADING), ready(7, h) }), answers(0));
	EXPECT_EQ((Answers { ack(7, BkgLoadObjInterface::State_FAILED), state(7, BkgLoadObjInterface::State_LOADING), ready(7, h) }), answers(1));
}

// A ring holds 127 messages. The 127 uses of port 0 give as many acknowledgements, so its LOADING
// and ready messages find no room, while port 1 receives its full set.
TEST_F(BkgLoaderTest, a_full_answer_ring_drops_only_that_ports_messages)
{
	FakeInfo info(2, true);
	for (int i = 0; i < 127; ++i)
	{
		use(0, info);
	}
	use(1, info);
	_loader.process();
	const Answers a0 = answers(0);
	ASSERT_EQ(127u, a0.size());  // the acknowledgements fill the ring
	EXPECT_EQ(ack(2, BkgLoadObjInterface::State_MISSING), a0.back());
	void* h = _factory._made.at(2)->handle();
	EXPECT_EQ((Answers { ack(2, BkgLoadObjInterface::State_MISSING), state(2, BkgLoadObjInterface::State_LOADING), ready(2, h) }), answers(1));
	// The loader holds no open notification for the entry, yet it must still remember that port 0
	// has not heard the end.
	EXPECT_FALSE(_loader.use_table().at(2).is_notification_requested());
	// Port 0 missed the end: it is told once its ring has room, port 1 is not
	// told again.
	_loader.process();
	// Only the ready message is made good; the lost LOADING message is not repeated, as it would
	// be out of date.
	EXPECT_EQ((Answers { ready(2, h) }), answers(0));
	EXPECT_TRUE(answers(1).empty());
	_loader.process();
	EXPECT_TRUE(answers(0).empty());
}

TEST_F(BkgLoaderTest, a_lost_acknowledgement_of_a_loaded_object_is_made_good)
{
	FakeInfo info(4, true);
	use(1, info);
	_loader.process();
	void* h = _factory._made.at(4)->handle();
	answers(1);
	// Fills the answer ring of port 0 with messages for an unrelated key until a push fails, so
	// that the acknowledgement of the use below is lost.
	while (_loader.use_port(0).use_svr_to_cli().push(BkgLoadMsg::make_svr_state_obj(99, BkgLoadObjInterface::State_LOADING)))
	{
	}
	use(0, info);
	_loader.process();
	// Still full: nothing gets through, nothing is forgotten.
	_loader.process();
	// Reading the 127 filler messages makes the room that the next pass needs.
	EXPECT_EQ(127u, answers(0).size());
	_loader.process();
	// A ready message takes the place of the lost acknowledgement: it carries the same handle, so
	// the client learns what it needs.
	EXPECT_EQ((Answers { ready(4, h) }), answers(0));
	EXPECT_TRUE(answers(1).empty());
	_loader.process();
	EXPECT_TRUE(answers(0).empty());
}

TEST_F(BkgLoaderTest, unknown_kinds_and_unknown_keys_are_ignored)
{
	BkgLoadMsg odd;
	odd._type = 5;
	ASSERT_TRUE(cli(0).push(odd));
	release(0, 123);
	ask_state(0, 123);
	_loader.process();
	EXPECT_TRUE(answers(0).empty());
	EXPECT_TRUE(take_events().empty());
	// Ignored requests must still be taken off the ring, or they would stand in the way of later
	// ones.
	EXPECT_TRUE(cli(0).is_empty());
}

// The client is not left waiting: it gets an acknowledgement with INVALID, and the loader keeps no
// entry for the key.
TEST_F(BkgLoaderTest, a_factory_that_makes_nothing_leaves_no_entry)
{
	_factory._give_null = true;
	FakeInfo info(9, true);
	use(0, info);
	_loader.process();
	EXPECT_TRUE(_loader.use_table().empty());
	EXPECT_EQ((Answers { ack(9, BkgLoadObjInterface::State_INVALID) }), answers(0));
}

TEST_F(BkgLoaderTest, the_loader_destroys_its_objects_when_it_goes)
{
	{
		// A loader of its own in an inner scope, so that it goes with its object still in use
		// while journal and factory live on.
		basic::BkgLoader loader(1);
		loader.attach_loader_factory(_factory);
		FakeInfo info(1, true);
		loader.use_port(0).use_cli_to_svr().push(BkgLoadMsg::make_cli_use(info));
		loader.process();
		EXPECT_EQ(1, _journal._nbr_alive);
	}
	EXPECT_EQ(0, _journal._nbr_alive);
}

// The length counts characters without the closing NUL, so a buffer needs one byte more. "Unknown
// state: " has 15 characters: a limit of 16 cuts 12 to its first digit, and a limit of 0 writes
// only the NUL.
TEST(BkgLoadObjInterface, states_print_by_name_within_the_buffer)
{
	struct Case { int state; long max_len; const char* text; };
	const Case cases[] = {
		{ -1, 40, "INVALID" }, { 0, 40, "MISSING" }, { 1, 40, "LOADING" },
		{ 2, 40, "AVAILABLE" }, { 3, 40, "FAILED" }, { 3, 3, "FAI" },
		{ 7, 40, "Unknown state: 7" }, { -5, 40, "Unknown state: -5" }, { 7, 17, "Unknown state: 7" },
		{ 12, 16, "Unknown state: 1" }, { 2, 0, "" },
	};
	for (auto const& c : cases)
	{
		char buf[64];
		// With the buffer full of 'x', a missing NUL shows up as extra characters in the
		// comparison.
		std::fill(std::begin(buf), std::end(buf), 'x');
		BkgLoadObjInterface::print_state(buf, c.max_len, State(c.state));
		EXPECT_STREQ(c.text, buf) << c.state << " " << c.max_len;
	}
	EXPECT_TRUE(BkgLoadObjInterface::is_final_state(BkgLoadObjInterface::State_AVAILABLE));
	EXPECT_TRUE(BkgLoadObjInterface::is_final_state(BkgLoadObjInterface::State_FAILED));
	EXPECT_FALSE(BkgLoadObjInterface::is_final_state(BkgLoadObjInterface::State_LOADING));
	EXPECT_FALSE(BkgLoadObjInterface::is_final_state(BkgLoadObjInterface::State_MISSING));
	EXPECT_FALSE(BkgLoadObjInterface::is_final_state(BkgLoadObjInterface::State_INVALID));
}

}  // namespace
