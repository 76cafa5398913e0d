#!/usr/bin/perl
# Reads lines "Z energy_eV" on standard input and writes, for each, the Henke
# photoabsorption MAC in cm2/g as libxray-absorption-perl evaluates it (its
# cross-section in barns/atom, from f2 interpolated in its tables, divided by
# its conversion factor), or 0 where it gives none.
use strict;
use warnings;
use Xray::Absorption;
use Chemistry::Elements qw(get_symbol);

Xray::Absorption->load('henke');
$Xray::Absorption::verbose = 0;
while (my $line = <STDIN>) {
  my ($z, $ev) = split ' ', $line;
  my $symbol = get_symbol($z);
  my $barns = Xray::Absorption->cross_section($symbol, $ev, 'xsec');
  my $conversion = Xray::Absorption->get_conversion($symbol);
  printf "%.9g\n", ($barns && $conversion) ? $barns / $conversion : 0;
}
