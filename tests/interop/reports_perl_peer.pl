#!/usr/bin/perl
# The archive of deleted appointments and EXPORT.DBF read by Perl's XBase,
# field for field.
#
# Usage: reports_perl_peer.pl PATH-OF-rix-interop-reports
use strict;
use warnings;
use File::Temp qw(tempdir);
use Test::More;
use XBase;

my $helper = shift or die "usage: $0 HELPER\n";
my $dir = tempdir(CLEANUP => 1);
system($helper, $dir) == 0 or die "$helper failed\n";

sub rows {
    my ($name) = @_;
    my $table = XBase->new("$dir/$name") or die XBase->errstr;
    my @names = $table->field_names;
    my @out;
    for my $n (0 .. $table->last_record) {
        my ($deleted, @values) = $table->get_record($n);
        push @out, { deleted => $deleted, map { $names[$_] => $values[$_] } 0 .. $#names };
    }
    return ($table, @out);
}

my ($archive, @archived) = rows('AD123193.DBF');
is($archive->last_record + 1, 2, 'two appointments archived, the block left out');
is_deeply([$archive->field_names],
          [qw(PROVIDER DATE TIME LENGTH NAME SERV_CODE1 HCFA_CODE1 SERV_CODE2 HCFA_CODE2 NO_SHOW)], 'archive fields');
is_deeply($archived[0], { deleted => 0, PROVIDER => 'DRA', DATE => '19931230', TIME => '0930', LENGTH => 120,
                          NAME => 'SMITH,JOHN', SERV_CODE1 => 'X1', HCFA_CODE1 => '99213', SERV_CODE2 => 'Y2',
                          HCFA_CODE2 => '90801', NO_SHOW => 'X' }, 'a 120-minute no-show with two services');
is($archived[1]{NAME}, 'JONES,MARY', 'the second provider archived too');
is($archived[1]{DATE}, '19931231', 'on the cut-off date');

my ($export, @exported) = rows('EXPORT.DBF');
is($export->last_record + 1, 2, 'the two appointments from today on');
is(scalar($export->field_names), 21, '21 fields');
is($exported[0]{OFFICE}, 'Harbor Street C', 'OFFICE holds the first 15 characters');
is($exported[0]{DATE}, '19940110', 'today is exported');
is($exported[0]{TIME}, '1415', 'the start time as HHMM');
is($exported[0]{LENGTH}, 120, 'the length');
is($exported[0]{REG_NUMBER}, 'R-100', 'the client number');
is($exported[0]{H_PHONE}, '(207)555-0101', 'the home phone');
is($exported[0]{BIRTH_DATE}, '19610704', 'the birth date as stored');
is($exported[1]{NO_SHOW}, 'X', 'a no-show');
is($exported[1]{LAST_APPT}, undef, 'a blank date reads as empty');
done_testing();
