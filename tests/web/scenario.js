// The scenarios' lines as reference/scenario.h reads them.
'use strict';

const fs = require('fs');

function readScenario(file) {
  const steps = [];
  for (let line of fs.readFileSync(file, 'utf8').split('\n')) {
    const hash = line.indexOf('#');
    if (hash >= 0) line = line.slice(0, hash);
    const match = line.trim().match(/^(\S+)\s*(.*)$/);
    if (!match) continue;
    const [, verb, rest] = match;
    if (verb === 'settings' || verb === 'snap' || verb === 'pointer') {
      steps.push({ verb, numbers: [], text: rest.trim().replace(/\|/g, '\n') });
    } else {
      steps.push({ verb, numbers: rest.split(/\s+/).filter(Boolean).map(Number), text: '' });
    }
  }
  return steps;
}

module.exports = { readScenario };
