// The backend for the integration tests and the two-player demo: parse-server
// on 127.0.0.1 over the database given in DATABASE_URI.
//   node server.js CONFIG PORT
const path = require('path');
const fs = require('fs');
const { ParseServer } = require('parse-server');
const express = require('express');

const config = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const port = Number(process.argv[3]);
// The load test adds its simulated players' accounts.
const tokens = Object.assign({}, config.socialTokens,
  process.env.SOCIAL_TOKENS_FILE ? JSON.parse(fs.readFileSync(process.env.SOCIAL_TOKENS_FILE, 'utf8')) : {});
const serverURL = `http://127.0.0.1:${port}/parse`;

async function main() {
  const server = new ParseServer({
    databaseURI: process.env.DATABASE_URI,
    appId: config.appId,
    restAPIKey: config.restKey,
    masterKey: config.masterKey,
    masterKeyIps: ['127.0.0.1', '::1'],
    serverURL,
    cloud: path.join(__dirname, 'cloud.js'),
    allowClientClassCreation: false,
    enableAnonymousUsers: false,
    auth: {
      facebook: {
        module: path.join(__dirname, 'social_auth.js'),
        options: { tokens, server: process.env.SOCIAL_SERVER },
      },
    },
    // Players are readable by all (their display names show on friends'
    // leaderboards); the profile stays with its owner.
    protectedFields: { _User: { '*': ['email', 'profile'] } },
    logLevel: 'warn',
    logsFolder: process.env.BACKEND_LOGS,
  });
  await server.start();
  const app = express();
  app.use('/parse', server.app);
  app.listen(port, '127.0.0.1', () => console.log(`backend ready on ${serverURL}`));
}
main().catch(error => {
  console.error(error);
  process.exit(1);
});
