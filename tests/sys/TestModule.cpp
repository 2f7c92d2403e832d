// A module for the loader's tests to find beside the test executable.
extern "C" __attribute__((visibility("default"))) int TestModuleAnswer()
{
    return 42;
}
