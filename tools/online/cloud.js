// Every playerdata record carries its owner's social id in "fbid", for the
// friends' queries; the game only reads it. The owner is the player saving it
// (the ACL lets nobody else write).
Parse.Cloud.beforeSave('playerdata', request => {
  const user = request.user;
  const owner = request.object.get('userid');
  if (!user || !owner || owner.id !== user.id) return;
  const social = user.get('authData') && user.get('authData').facebook;
  if (social && social.id) request.object.set('fbid', String(social.id));
});
