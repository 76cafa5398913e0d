#!/usr/bin/perl
# Writes the McMaster compilation of libxray-absorption-perl (a Perl Storable
# file) to standard output as JSON with sorted keys, for generate_data.py.
#
#   perl tools/mcmaster_dump.pl [path of mcmaster.db]
#
# Only Perl core modules are used (Storable, JSON::PP).
use strict;
use warnings;
use Storable qw(retrieve);
use JSON::PP;

my $path = shift // '/usr/share/perl5/Xray/Absorption/mcmaster.db';
my $data = retrieve($path) or die "cannot read $path\n";
print JSON::PP->new->canonical(1)->encode($data), "\n";
