// The pages' extended-precision arithmetic, run under node: the same bits as the x87 gives
// for the demo's push, distanza and the geometry, in cases where rounding the extended
// results differs from rounding once to double.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';

const pagesFolder = process.env.MODE13_WEB_PAGES;

test('the pages compute in extended precision as the x87 does', () => {
  assert.ok(pagesFolder, 'MODE13_WEB_PAGES names the folder of the built pages');
  const printed = execFileSync(process.execPath, [path.join(pagesFolder, 'extended-arithmetic.js')], {
    encoding: 'utf8',
  });
  assert.deepEqual(printed.trim().split('\n'), [
    '0x1.9d26ee92493bcp-11', // the pushes; once-rounded doubles end in ...bd, ...99, ...23, ...e5
    '0x1.93237f30af79ap-8',
    '0x1.cfbe1c79c3a24p-13',
    '0x1.5bbe3c86d11e6p-13',
    '0x1.4p+2', // distanza(0, 0, 3, 4) = 5
    '0x1.2992448e3fcb5p-1', // grad_rad(33.3)
    '0x1.1acfdd1d184bcp+6', // rad_grad(1.234)
    '0x1.6dcf232e27273p+2', // distanza_3D(1.1, 2.2, 3.3, 4.4, 5.5, 6.6)
    'inf', // distanza_3D to (1e154, 1e154, 0): the sum is beyond the double range
  ]);
});
