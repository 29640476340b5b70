// The schemas in docs/schemas/ against the designer files, with ajv (draft 2020-12): every
// shipped file passes the schema .vscode/settings.json maps it to, every file under
// assets/Resources/ but the listed ones has one, and each broken file of
// tests/data/schema/broken_files.json (which the readers refuse) is refused.
//   node tests/scripts/schema_test.mjs SOURCE_DIR
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const root = path.resolve(process.argv[2] ?? '.');
const require = createRequire(path.join(root, 'web', 'package.json'));
let Ajv2020;
try {
  Ajv2020 = require('ajv/dist/2020').default;
} catch {
  console.error('schema_test: ajv is missing from web/node_modules; run scripts/install-deps.sh');
  process.exit(1);
}

// Machine-made.
const unmapped = [/^Resources\/Animations\/DiceThrows\.json$/];

const readJson = (file) => JSON.parse(fs.readFileSync(file, 'utf8'));
const mapping = readJson(path.join(root, '.vscode', 'settings.json'))['json.schemas'];
const ajv = new Ajv2020({ allErrors: true, strict: true });
const validators = new Map();
for (const entry of mapping) {
  const schema = readJson(path.join(root, entry.url));
  validators.set(entry.url, ajv.compile(schema));
}

// "**/Resources/Levels/*.json" as a test of a path under assets/.
const matcher = (pattern) =>
  new RegExp('^' + pattern.replace(/^\*\*\//, '').replace(/\./g, '\\.').replace(/\*/g, '[^/]*') + '$');
const schemaOf = (relative) => {
  const found = mapping.filter((e) => e.fileMatch.some((p) => matcher(p).test(relative)));
  return found.length === 1 ? validators.get(found[0].url) : found.length;
};

let failures = 0;
const fail = (message) => {
  console.log('not ok - ' + message);
  failures++;
};

const assets = path.join(root, 'assets');
const walk = (dir) =>
  fs.readdirSync(dir, { withFileTypes: true }).flatMap((d) =>
    d.isDirectory() ? walk(path.join(dir, d.name)) : [path.join(dir, d.name)]);
let checked = 0;
for (const file of walk(path.join(assets, 'Resources')).filter((f) => f.endsWith('.json'))) {
  const relative = path.relative(assets, file).split(path.sep).join('/');
  const validate = schemaOf(relative);
  if (typeof validate === 'number') {
    if (!unmapped.some((r) => r.test(relative)))
      fail(`${relative}: ${validate} schemas map to it, not one`);
    continue;
  }
  checked++;
  if (!validate(readJson(file)))
    fail(`${relative}: ${ajv.errorsText(validate.errors)}`);
}
console.log(`ok - ${checked} shipped files pass their schemas`);

const broken = readJson(path.join(root, 'tests', 'data', 'schema', 'broken_files.json')).cases;
for (const c of broken) {
  const json = readJson(path.join(assets, c.file));
  for (const key of c.remove ?? []) delete json[key];
  Object.assign(json, c.set ?? {});
  const validate = schemaOf(c.file);
  if (typeof validate === 'number') fail(`${c.file}: no schema`);
  else if (validate(json)) fail(`${c.kind} with ${JSON.stringify(c.set ?? c.remove)}: accepted`);
}
console.log(`ok - ${broken.length} broken files refused`);
process.exit(failures ? 1 : 0);
