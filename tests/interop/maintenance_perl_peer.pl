#!/usr/bin/perl
# Providers, services and calendars typed into the maintenance screens:
# XBase reads every record as typed (deletion flags included) and
# XBase::Index walks each index in key order with every record once.
#
# Usage: maintenance_perl_peer.pl PATH-OF-rix-interop-maintenance
use strict;
use warnings;
use File::Temp qw(tempdir);
use Test::More;
use XBase;
use XBase::Index;

my $helper = shift or die "usage: $0 HELPER\n";
my $dir = tempdir(CLEANUP => 1);
system($helper, $dir) == 0 or die "helper failed";
open my $f, '<', "$dir/MAINT.TXT" or die $!;
my (%files, $cur);
while (my $line = <$f>) {
    chomp $line;
    my @p = split / /, $line;
    if ($p[0] eq 'FILE') { $cur = $files{$p[1]} = { recs => [], keys => [] }; }
    elsif ($p[0] eq 'REC') { push @{ $cur->{recs} }, [ $p[1], map { $_ eq '-' ? '' : pack('H*', $_) } @p[2 .. $#p] ]; }
    elsif ($p[0] eq 'KEY') { push @{ $cur->{keys} }, [ pack('H*', $p[1]), $p[2] ]; }
}
close $f;
is_deeply([ sort keys %files ], [qw(CALENDAR PROVIDER SERVICES)], 'three files');

for my $name (sort keys %files) {
    my $want = $files{$name};
    my $t = XBase->new("$dir/$name.DBF") or die XBase->errstr;
    is($t->last_record + 1, scalar(@{ $want->{recs} }), "$name: every record is there");
    my @types = map { $t->field_type($_) } $t->field_names;
    for my $n (0 .. $#{ $want->{recs} }) {
        my ($flag, @typed) = @{ $want->{recs}[$n] };
        my ($deleted, @vals) = $t->get_record($n);
        is($deleted ? 1 : 0, $flag, "$name record $n: deletion flag");
        # XBase strips trailing blanks, reads numbers as numbers and blank ones as undef.
        my @expect = map { $types[$_] eq 'N' ? ($typed[$_] =~ /\S/ ? $typed[$_] + 0 : undef) : $typed[$_] } 0 .. $#typed;
        @vals = map { $types[$_] eq 'N' ? $vals[$_] : (defined $vals[$_] ? $vals[$_] : '') } 0 .. $#vals;
        is_deeply(\@vals, \@expect, "$name record $n as typed");
    }
    $t->close;

    my $i = XBase::Index->new("$dir/$name.NDX") or die XBase::Index->errstr;
    $i->prepare_select;
    my @walk;
    while (my ($k, $v) = $i->fetch) { push @walk, [ $k, $v ]; }
    is_deeply(\@walk, $want->{keys}, "$name: the index walks in key order");
}
done_testing();
