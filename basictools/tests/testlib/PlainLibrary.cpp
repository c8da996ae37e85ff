// A library loaded at run time by the loader's tests.
extern "C" __attribute__((visibility("default"))) int sl_test_answer()
{
    return 42;
}
