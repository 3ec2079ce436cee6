// The installer runs its pages in the embedded script engine: prove that the
// engine links and evaluates a script on this machine.
#include <gtest/gtest.h>

#include "brn/pinst/V8Wrapper.h"

#include <v8.h>

#include <memory>

TEST(ScriptEngine, evaluates_a_script)
{
	// Started once per process: the engine cannot start again once disposed.
	brn::pinst::V8Wrapper::init_engine();

	v8::Isolate::CreateParams params;
	params.array_buffer_allocator = v8::ArrayBuffer::Allocator::NewDefaultAllocator();
	v8::Isolate* isolate = v8::Isolate::New(params);
	int result = 0;
	{
		v8::Isolate::Scope isolate_scope(isolate);
		v8::HandleScope handle_scope(isolate);
		v8::Local<v8::Context> context = v8::Context::New(isolate);
		v8::Context::Scope context_scope(context);
		v8::Local<v8::String> source = v8::String::NewFromUtf8Literal(isolate, "6*7");
		v8::Local<v8::Script> script = v8::Script::Compile(context, source).ToLocalChecked();
		v8::Local<v8::Value> value = script->Run(context).ToLocalChecked();
		result = value->Int32Value(context).FromJust();
	}
	isolate->Dispose();
	delete params.array_buffer_allocator;

	EXPECT_EQ(42, result);
}
