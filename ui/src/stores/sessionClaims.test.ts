import { describe, expect, it } from 'vitest';
import { fakeIdToken } from '../bridge/fakeBridge';
import { decodeClaims, firstName, isExpired } from './sessionClaims';

// base64url of {"sub":"a"} is eyJzdWIiOiJhIn0 (length 15: 3 mod 4, one "=" restored).
const kSubA = 'eyJzdWIiOiJhIn0';

describe('decodeClaims', () => {
  it.each([
    { name: 'three pieces give the claims', token: `h.${kSubA}.s`, claims: { sub: 'a' } },
    { name: 'two pieces give nothing', token: `h.${kSubA}`, claims: null },
    { name: 'four pieces give nothing', token: `h.${kSubA}.s.x`, claims: null },
    { name: 'a middle piece of length 1 mod 4 gives nothing', token: 'h.eyJzd.s', claims: null },
    { name: 'a middle piece that is not JSON gives nothing', token: `h.${btoa('not json')}.s`, claims: null },
    { name: 'a JSON value that is not an object gives nothing', token: `h.${btoa('42')}.s`, claims: null },
    // An array would never expire and would count as a signed-in writer.
    { name: 'a JSON array gives nothing', token: `h.${btoa('[{"sub":"a"}]')}.s`, claims: null },
    { name: 'the JSON null gives nothing', token: `h.${btoa('null')}.s`, claims: null },
    { name: 'an empty token gives nothing', token: '', claims: null },
  ])('$name', ({ token, claims }) => {
    expect(decodeClaims(token)).toStrictEqual(claims);
  });

  it('reads the base64url alphabet and UTF-8 names as written', () => {
    // "ü?" and ">>>" push "-" and "_" into the encoding.
    const claims = { name: 'Zoë Ångström-Núñez ü? >>>', email: 'z@example.com' };
    const token = fakeIdToken(claims);
    expect(token.split('.')[1]).toMatch(/[-_]/);
    expect(decodeClaims(token)).toMatchObject(claims);
  });
});

describe('isExpired', () => {
  const now = 1_700_000_000_000;
  const nowSeconds = now / 1000;
  it.each([
    { name: 'exp 20 s ahead is already expired', claims: { exp: nowSeconds + 20 }, expired: true },
    { name: 'exp exactly 30 s ahead is not yet expired', claims: { exp: nowSeconds + 30 }, expired: false },
    { name: 'exp 29.5 s ahead is expired', claims: { exp: nowSeconds + 29.5 }, expired: true },
    { name: 'exp an hour ahead is valid', claims: { exp: nowSeconds + 3600 }, expired: false },
    { name: 'no exp never expires', claims: {}, expired: false },
    { name: 'exp 0 never expires', claims: { exp: 0 }, expired: false },
  ])('$name', ({ claims, expired }) => {
    expect(isExpired(claims, now)).toBe(expired);
  });
});

describe('firstName', () => {
  it.each([
    { name: 'three words give the first', claims: { name: 'María José García' }, first: 'María' },
    { name: 'a name beginning with a space gives none', claims: { name: ' Ana' }, first: null },
    { name: 'no name claim gives none', claims: {}, first: null },
    { name: 'no claims give none', claims: null, first: null },
  ])('$name', ({ claims, first }) => {
    expect(firstName(claims)).toBe(first);
  });
});
