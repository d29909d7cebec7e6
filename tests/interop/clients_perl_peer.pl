#!/usr/bin/perl
# Client folders typed into the folder screens: XBase reads every record as
# typed and XBase::Index walks the client index in key order after the
# rename, the new folders and the blanking, and seeks as ours does.
#
# Usage: clients_perl_peer.pl PATH-OF-rix-interop-clients
use strict;
use warnings;
use File::Temp qw(tempdir);
use Test::More;
use XBase;
use XBase::Index;

my $helper = shift or die "usage: $0 HELPER\n";
my $dir = tempdir(CLEANUP => 1);
system($helper, $dir) == 0 or die "helper failed";
open my $f, '<', "$dir/CLIENTS.TXT" or die $!;
my (@recs, @keys);
while (my $line = <$f>) {
    chomp $line;
    my @p = split / /, $line;
    if ($p[0] eq 'REC') { push @recs, [ map { $_ eq '-' ? undef : pack('H*', $_) } @p[1 .. $#p] ]; }
    elsif ($p[0] eq 'KEY') { push @keys, [ pack('H*', $p[1]), $p[2] ]; }
}
close $f;

my $t = XBase->new("$dir/CLIENTS.DBF") or die XBase->errstr;
is($t->last_record + 1, scalar(@recs), 'every folder is there');
for my $n (0 .. $#recs) {
    my ($deleted, @vals) = $t->get_record($n);
    ok(!$deleted, "folder $n is not marked deleted");
    # XBase strips trailing blanks and gives empty dates as undef.
    my @want = map { defined $_ ? $_ : undef } @{ $recs[$n] };
    @vals = map { defined $_ && $_ eq '' ? undef : $_ } @vals;
    is_deeply(\@vals, \@want, "folder $n as typed");
}
$t->close;

my $i = XBase::Index->new("$dir/CLIENTS.NDX") or die XBase::Index->errstr;
$i->prepare_select;
my @walk;
while (my ($k, $v) = $i->fetch) { push @walk, [ $k, $v ]; }
is_deeply(\@walk, \@keys, 'the index walks in key order with every folder once');
$i->prepare_select_eq('SMITH');
my ($k, $v) = $i->fetch;
is($v, 3, 'SMITH lands on the first of the two equal keys');
$i->prepare_select_eq('ADAMS');
($k, $v) = $i->fetch;
is($v, 2, 'the renamed folder is found under its new name');
done_testing();
