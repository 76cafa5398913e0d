#!/usr/bin/perl
# Writes the Henke tables of libxray-absorption-perl (a Perl Storable file) to
# standard output as JSON, for generate_data.py: the database version and, per
# element in ascending Z, its symbol, the energies (eV) and ln(f2) exactly as
# the file holds them (text), and the atomic weight that the package's own
# Henke cross-sections divide by.
#
#   perl tools/henke_dump.pl [path of henke.db]
use strict;
use warnings;
use Storable qw(retrieve);
use JSON::PP;
use Xray::Absorption;
use Chemistry::Elements qw(get_Z get_symbol);

my $path = shift // '/usr/share/perl5/Xray/Absorption/henke.db';
my $data = retrieve($path) or die "cannot read $path\n";
my @elements;
for my $key (keys %$data) {
  my $element = $data->{$key};
  next unless ref $element eq 'HASH' and exists $element->{energy};
  push @elements, {
    z      => get_Z($key) + 0,
    symbol => get_symbol($key),
    weight => Xray::Absorption->get_atomic_weight($key) . '',
    energy => $element->{energy},
    ln_f2  => $element->{f2},
  };
}
@elements = sort { $a->{z} <=> $b->{z} } @elements;
print JSON::PP->new->canonical(1)->encode({version => $data->{version}, elements => \@elements}), "\n";
