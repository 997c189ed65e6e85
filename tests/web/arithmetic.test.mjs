// The pages' extended-precision arithmetic, run under node: the same bits as the x87 gives
// for the demo's heights, distanza and the geometry, in cases where rounding the extended
// results differs from rounding once to double; and for the extended type's operations,
// each with extended, double, float and int operands, where a native program prints the
// x87's results.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const pagesFolder = process.env.MODE13_WEB_PAGES;

const printed = () => {
  assert.ok(pagesFolder, 'MODE13_WEB_PAGES names the folder of the built pages');
  const lines = execFileSync(process.execPath, [path.join(pagesFolder, 'extended-arithmetic.js')], {
    encoding: 'utf8', maxBuffer: 1 << 26,
  }).trim().split('\n');
  const cases = lines.indexOf('cases');
  assert.ok(cases > 0, 'the program prints its cases after the routines');
  return { routines: lines.slice(0, cases), operations: lines.slice(cases + 1) };
};

test('the pages compute in extended precision as the x87 does', () => {
  assert.deepEqual(printed().routines, [
    '0x1.27b53fb8b6a4p+7', // heights after move_land from hard pushes
    '0x1.0abfe16bac30dp+7',
    '0x1.6c88b8d255dd4p+7',
    '0x1.de8d014b02f9cp+3',
    '0x1.90001bb090c4ep+6', // 100 + push formed in double alone ends in ...4f
    '0x1.8ffed8dbfa668p+6', // 100 - push formed in double alone ends in ...69
    '0x1.4p+2', // distanza(0, 0, 3, 4) = 5
    '0x1.2992448e3fcb5p-1', // grad_rad(33.3)
    '0x1.1acfdd1d184bcp+6', // rad_grad(1.234)
    '0x1.6dcf232e27273p+2', // distanza_3D(1.1, 2.2, 3.3, 4.4, 5.5, 6.6)
    'inf', // distanza_3D to (1e154, 1e154, 0): the sum is beyond the double range
  ]);
});

test('every operation of the pages\' extended type gives the x87\'s value, stored double and order', () => {
  const reference = path.join(pagesFolder, 'x87-reference');
  assert.ok(fs.existsSync(reference), `the x87's results come from ${reference}, built natively`);
  const expected = execFileSync(reference, { encoding: 'utf8', maxBuffer: 1 << 26 }).trim().split('\n');
  const { operations } = printed();
  assert.equal(operations.length, expected.length);
  const differing = operations.flatMap((line, i) => (line === expected[i] ? [] : [
    `operation ${i}: ${line} instead of ${expected[i]}`]));
  assert.deepEqual(differing.slice(0, 5), []);
});
