"""Long calls look for signals between blocks of energies: Python's signal
handlers run while the call works, and Ctrl-C (KeyboardInterrupt) stops it."""
import signal

import numpy as np
import pytest

import vexal

ENERGIES = np.exp(np.random.default_rng(9).uniform(np.log(1.0), np.log(30.0), 3_000_000))


@pytest.fixture
def ticking():
    """A timer whose handler counts its ticks, every millisecond."""
    ticks = []
    previous = signal.signal(signal.SIGALRM, lambda *_: ticks.append(1))
    signal.setitimer(signal.ITIMER_REAL, 0.001, 0.001)
    yield ticks
    signal.setitimer(signal.ITIMER_REAL, 0)
    signal.signal(signal.SIGALRM, previous)


CALLS = {
    "mac": lambda: vexal.mac("Fe", ENERGIES, "mac30"),
    "mac of two absorbers": lambda: vexal.mac(["Fe", "U"], ENERGIES[:1_500_000]),
    "mac_parts": lambda: vexal.mac_parts("Fe2O3", ENERGIES),
    "no_value_codes": lambda: vexal.no_value_codes("Fe", ENERGIES),
}


@pytest.mark.parametrize("name", CALLS)
def test_signal_handlers_run_while_a_call_works(ticking, name):
    result = CALLS[name]()
    handled_during_the_call = len(ticking)
    # Without a look between blocks, pending ticks are handled once, after the call.
    assert handled_during_the_call > 1, name
    assert result is not None


def test_ctrl_c_stops_a_call_and_the_module_goes_on():
    def interrupt(*_):
        raise KeyboardInterrupt

    previous = signal.signal(signal.SIGALRM, interrupt)
    try:
        signal.setitimer(signal.ITIMER_REAL, 0.001)
        with pytest.raises(KeyboardInterrupt):
            for _ in range(100):  # far longer than the timer
                vexal.mac("Fe", ENERGIES, "mac30")
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)
    assert vexal.mac("Fe", [6.4, 8.0]).tolist() == [vexal.mac("Fe", 6.4), vexal.mac("Fe", 8.0)]
