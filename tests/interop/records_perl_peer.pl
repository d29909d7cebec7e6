#!/usr/bin/perl
# Record files and indexes between our layer and Perl's XBase / XBase::Index:
# every kind of file we write read back field for field, a file XBase writes
# read by us, and every index we build or change walked and searched by
# XBase::Index.
#
# Usage: records_perl_peer.pl PATH-OF-rix-interop-records
use strict;
use warnings;
use File::Temp qw(tempdir);
use Test::More;
use XBase;
use XBase::Index;

my $helper = shift or die "usage: $0 HELPER\n";
my $dir = tempdir(CLEANUP => 1);

sub parse_expect {
    my ($text) = @_;
    my (%files, $cur);
    for my $line (split /\n/, $text) {
        my @p = split / /, $line;
        if ($p[0] eq 'FILE') {
            $cur = $files{$p[1]} = { count => $p[2], date => $p[3], fields => [], records => [] };
        } elsif ($p[0] eq 'FIELD') {
            push @{ $cur->{fields} }, [ @p[1 .. 4] ];
        } elsif ($p[0] eq 'REC') {
            push @{ $cur->{records} }, [ $p[1], map { $_ eq '-' ? '' : pack('H*', $_) } @p[2 .. $#p] ];
        }
    }
    return \%files;
}

# A stored field as XBase gives it back: texts without trailing blanks,
# numbers as numbers, dates as YYYYMMDD or empty.
sub as_xbase {
    my ($type, $raw) = @_;
    if ($type eq 'N') { return $raw =~ /\S/ ? $raw + 0 : undef; }
    if ($type eq 'D') { return $raw =~ /\S/ ? $raw : undef; }
    (my $v = $raw) =~ s/ +$//;
    return $v;
}

sub slurp { my ($p) = @_; open my $f, '<', $p or die "$p: $!"; local $/; return <$f>; }

# --- our files read by XBase -------------------------------------------------
system($helper, 'write', $dir) == 0 or die "helper write failed";
my $expect = parse_expect(slurp("$dir/EXPECT.TXT"));
is(scalar(keys %$expect), 6, 'six kinds of file');
for my $name (sort keys %$expect) {
    my $e = $expect->{$name};
    my $t = XBase->new("$dir/$name") or die XBase->errstr;
    is_deeply([ $t->field_names ], [ map { $_->[0] } @{ $e->{fields} } ], "$name field names");
    is_deeply([ $t->field_types ], [ map { $_->[1] } @{ $e->{fields} } ], "$name field types");
    is_deeply([ $t->field_lengths ], [ map { $_->[2] } @{ $e->{fields} } ], "$name field widths");
    is_deeply([ map { $_ || 0 } $t->field_decimals ], [ map { $_->[3] } @{ $e->{fields} } ], "$name decimals");
    is($t->last_record + 1, $e->{count}, "$name record count");
    (my $date = $e->{date}) =~ s/-/\//g;
    like($t->header_info, qr/Last change:\s+\Q$date\E/, "$name last update");
    my @types = map { $_->[1] } @{ $e->{fields} };
    my (@got, @want);
    for my $n (0 .. $t->last_record) {
        my @r = $t->get_record($n);
        push @got, [ map { defined $_ ? $_ : 'undef' } ($r[0] ? 1 : 0), @r[1 .. $#r] ];
        my ($deleted, @vals) = @{ $e->{records}[$n] };
        push @want, [ map { defined $_ ? $_ : 'undef' } $deleted, map { as_xbase($types[$_], $vals[$_]) } 0 .. $#vals ];
    }
    is_deeply(\@got, \@want, "$name records and deleted flags");
    $t->close;
}

# --- a file XBase writes, read by us ---------------------------------------------
{
    # XBase adds the extension itself.
    my $path = "$dir/PERLW.dbf";
    my $t = XBase->create(name => "$dir/PERLW", field_names => [qw(CODE NAME LENGTH SINCE)],
                          field_types => [qw(C C N D)], field_lengths => [4, 20, 3, 8],
                          field_decimals => [0, 0, 0, 0]) or die XBase->errstr;
    my @rows = ([ 'DR1', "M\x81ller", 30, '19880808' ], [ 'DR2', "\x8Eberg", undef, undef ],
                [ 'DR3', 'Deleted', 5, '20260102' ], [ 'DR4', 'X' x 20, 999, '20791231' ]);
    $t->set_record($_, @{ $rows[$_] }) for 0 .. $#rows;
    $t->delete_record(2);
    $t->close;
    open my $dump, '-|', $helper, 'dump', $path or die;
    my $got = parse_expect(do { local $/; <$dump> })->{'PERLW.dbf'};
    is_deeply($got->{fields}, [ [ 'CODE', 'C', 4, 0 ], [ 'NAME', 'C', 20, 0 ], [ 'LENGTH', 'N', 3, 0 ], [ 'SINCE', 'D', 8, 0 ] ],
              'XBase file: fields');
    is($got->{count}, 4, 'XBase file: count');
    my @types = qw(C C N D);
    for my $n (0 .. 3) {
        my ($deleted, @vals) = @{ $got->{records}[$n] };
        is($deleted, $n == 2 ? 1 : 0, "XBase file: record $n deleted flag");
        is_deeply([ map { as_xbase($types[$_], $vals[$_]) } 0 .. 3 ],
                  [ map { $rows[$n][$_] } 0 .. 3 ], "XBase file: record $n");
    }
}

# --- our indexes walked and searched by XBase::Index ------------------------------
system($helper, 'ndx', $dir) == 0 or die "helper ndx failed";
my (@indexes, $cur);
for my $line (split /\n/, slurp("$dir/NDXEXPECT.TXT")) {
    my @p = split / /, $line;
    if ($p[0] eq 'INDEX') { push @indexes, $cur = { name => $p[1], keylength => $p[2], keys => [], seeks => [] }; }
    elsif ($p[0] eq 'KEY') { push @{ $cur->{keys} }, [ pack('H*', $p[1]), $p[2] ]; }
    elsif ($p[0] eq 'SEEK') { push @{ $cur->{seeks} }, [ pack('H*', $p[1]), $p[2] eq '-' ? undef : pack('H*', $p[2]), $p[3] ]; }
}
is(scalar(@indexes), 6, "four built or changed indexes and two rebuilt from record files");
for my $x (@indexes) {
    my $i = XBase::Index->new("$dir/$x->{name}") or die XBase::Index->errstr;
    $i->prepare_select;
    my @walk;
    while (my ($k, $v) = $i->fetch) { push @walk, [ $k, $v ]; }
    is_deeply(\@walk, $x->{keys}, "$x->{name}: walk in our order with our record numbers (" . scalar(@walk) . " keys)");
    for my $s (@{ $x->{seeks} }) {
        my ($text, $key, $rec) = @$s;
        $i->prepare_select_eq($text);
        my ($k, $v) = $i->fetch;
        if (defined $key) {
            is_deeply([ $k, $v ], [ $key, $rec ], "$x->{name}: seek '$text' lands where ours does");
        } else {
            # We found nothing beginning with the text: XBase lands on the first greater key.
            my ($first) = grep { $_->[0] ge $text } @{ $x->{keys} };
            is_deeply([ $k, $v ], $first ? $first : [ undef, undef ], "$x->{name}: seek '$text' finds no key of ours");
            ok(!defined $k || substr($k, 0, length $text) ne $text, "$x->{name}: '$text' has no match for XBase either");
        }
    }
}

done_testing();
